#pragma once

#include <QString>

// What setup asks of the desktop it runs on: the association of character files
// with Quillex, and shortcuts that start Quillex. The window decides which items to
// make or remove; a backend knows how one kind of desktop stores them.
class ShellIntegration
{
public:
    // The two places a shortcut goes.
    enum class Folder
    {
        Programs,
        Desktop
    };

    // The outcome of making one shortcut. The two object failures belong to shells
    // that build shortcuts through a link object; the window reports them.
    enum class Result
    {
        Ok,
        CreateInstanceFailed,
        QueryInterfaceFailed,
        WriteFailed
    };

    virtual ~ShellIntegration() = default;

    // The main program's file name within setup's directory.
    virtual QString ProgramFileName() const = 0;

    // The file name of a shortcut within a folder.
    virtual QString ShortcutFileName() const = 0;

    // Where the folder lies, without a trailing separator. With `create` the folder
    // is made ready for writing: made when missing if this desktop makes it on
    // demand; an empty string when it cannot be had.
    virtual QString ShellFolder(Folder folder, bool create) = 0;

    // Writes one shortcut file at linkPath that starts target (with the file it is
    // given, if any), titled description.
    virtual Result CreateShortcut(const QString& target, const QString& linkPath,
                                  const QString& description) = 0;

    // Deletes a shortcut file; a missing one is no error.
    virtual void DeleteShortcut(const QString& linkPath) = 0;

    // Makes character files open with program and show the character-file icon.
    virtual void WriteAssociation(const QString& program) = 0;

    // Undoes WriteAssociation; quiet when there is nothing to undo.
    virtual void RemoveAssociation() = 0;

    // True when an installed Quillex package already gives the system its menu
    // entry and the character-file type; setup then adds neither a second time.
    virtual bool PackageInstalled() const { return false; }
};
