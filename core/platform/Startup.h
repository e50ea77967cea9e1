#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

// The parts of start-up that need no window: where the program lives, the
// scratch file, the command-line path and the window's place.
namespace Startup {

inline constexpr int MinimumScreenWidth = 800;
inline constexpr int MinimumScreenHeight = 600;

// The file path of the command line: every argument from the first on, joined
// with single blanks, so a path with blanks that arrived unquoted is whole again.
QString CommandLinePath(const QStringList& arguments);

// Reserves the first free "Quil" + N + ".tmp" in the directory by creating it,
// and returns its name without the directory. Returns the name even when the file
// could not be created (a directory without write access).
QString ReserveScratchFile(const QString& exeDir);

// Removes the scratch files ("Quil" + N + ".tmp") in the directory that no
// running instance holds: those left by a run that was killed or crashed. A
// running instance holds an advisory lock on its own scratch file for as long
// as it runs, and the system drops the lock when the process ends however it
// ends. Returns the names removed.
QStringList RemoveAbandonedScratchFiles(const QString& dir);

// This run's scratch file: reserved when made, held (locked) while it lives,
// deleted when released or destroyed (also when building the window fails
// half-way). Reserving first removes the scratch files of runs that ended
// without deleting theirs.
class ScratchFile
{
public:
    ScratchFile() = default;
    ~ScratchFile() { Release(); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    void Reserve(const QString& exeDir);
    const QString& FileName() const { return Name; }
    QString Path() const { return Dir + Name; }
    void Release();

private:
    QString Dir;
    QString Name;
    bool Released = false;
    int LockFd = -1; // open while the file is this run's
};

// Whether a screen of this many device pixels can show the window, at a scale
// that fits it if need be (FittingScale).
bool ScreenLargeEnough(QSize devicePixels);
// A screen's size in device pixels: its size as the toolkit gives it (in
// scaled pixels) times its device pixel ratio.
QSize DevicePixels(QSize scaled, qreal ratio);

// The scale factor to run the window at so that it fits the work area: the
// current factor (1 unless one was asked for) shrunk by as much as the window
// is too large, rounded down to hundredths; nothing when it fits already.
std::optional<qreal> FittingScale(QSize workArea, QSize window, qreal current);

// Whether the toolkit will find a display for the window: platforms is
// QT_QPA_PLATFORM (a list separated by ';', empty for the toolkit's own
// choice), display and wayland DISPLAY and WAYLAND_DISPLAY. The X11 and Wayland
// platforms need their display; the others (offscreen, vnc, a framebuffer) none.
bool DisplayAvailable(const QString& platforms, const QString& display, const QString& wayland);

// What start-up checks of the display: its size in device pixels and its
// colour depth in bits per pixel (8 or fewer: a palette display).
struct DisplayFacts
{
    QSize Size;
    int Depth = 32;
};

// The window's rectangle centred in the work area, divisions truncating.
QRect CentredWindow(const QRect& workArea, QSize window);

} // namespace Startup
