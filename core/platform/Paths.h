#pragma once

#include <QSettings>
#include <QString>

// Where Quillex finds the files it ships and keeps the files it writes.
//
// The shipped files (game data, fonts, guide) are looked up beside the
// executable first: that is the portable folder, and there the template and
// the scratch file lie beside the program as they always did. Failing that,
// they are looked up in the installed data folder, <prefix>/share/quillex
// beside <prefix>/bin; an installed program keeps its template in the user's
// data folder and its scratch file in the runtime or temporary folder, and
// never writes into the installed tree.
namespace Paths {

// The installed data folder, relative to the installation prefix.
inline const QString InstalledDataSubdir = QStringLiteral("share/quillex");
// The file whose presence marks a folder as holding the shipped files.
inline const QString ShippedMarker = QStringLiteral("Quil1.dat");

// What the decision looks at. Current() reads it from the running process;
// tests fill it by hand.
struct Environment
{
    QString ExeDir; // the executable's folder
    QString Home;
    QString XdgDataHome;   // empty when unset
    QString XdgRuntimeDir; // empty when unset
    QString TempDir;
    QString DocumentsDir; // empty when the system names none

    static Environment Current();
};

// Every folder here ends with a separator.
struct ProgramPaths
{
    bool Installed = false;
    QString DataDir;     // the shipped files
    QString TemplateDir; // Template.qvx
    QString ScratchDir;  // this run's scratch file
};

// The installed data folder for an executable in exeDir.
QString InstalledDataDir(const QString& exeDir);

// The user's own Quillex folder: $XDG_DATA_HOME/Quillex, or
// ~/.local/share/Quillex when that is unset or not an absolute path.
QString UserDataDir(const Environment& env);
QString UserDataDir();

// The player's own house books: UserDataDir() + "books", without a trailing
// separator. It need not exist.
QString HouseBooksDir();

// The user's settings file of the program (an ini file in the user's config
// folder), where it remembers files, folders and house rules between runs.
QSettings ProgramSettings();

// Where an installed program puts its scratch file: $XDG_RUNTIME_DIR when it
// names an existing folder, else the temporary folder.
QString RuntimeDir(const Environment& env);

// The user's documents folder, else the home folder.
QString DocumentsDir(const Environment& env);
QString DocumentsDir();

// Decides the folders for a program whose executable lies in env.ExeDir. When
// the shipped files are found nowhere, the program is taken as portable: it
// then reports the missing game data from its own folder as it always did.
ProgramPaths Locate(const Environment& env);

} // namespace Paths
