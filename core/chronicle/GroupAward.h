#pragma once

#include "rules/Experience.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// An award of experience given to several characters at once, written into
// each file's experience section. Each file is replaced as a whole, and
// nothing in it changes but the section: the award's three lines and the
// count of awards, or a new section where the file had none.

// The file's bytes with the award added, or nothing with the reason in
// *reason (the file is no current character file, is damaged, or the award
// would not read back as given).
std::optional<QByteArray> WithAward(const QByteArray& bytes, const ExperienceAward& award,
                                    QString* reason);

// A file to give the award to, as it was when it was listed: the digest of
// its bytes then (an empty digest takes the file as it is now).
struct AwardFile
{
    QString Path;
    QByteArray Digest;
};

// A file the award was written into: its bytes before and after, so that the
// award can be taken back out.
struct WrittenFile
{
    QString Path;
    QByteArray Before;
    QByteArray After;
    ExperienceAward Award = {};
};

struct SkippedFile
{
    QString Path;
    QString Reason;
};

struct AwardReport
{
    QList<WrittenFile> Written;
    QList<SkippedFile> Skipped;
    // Files named with nothing wrong: one that already holds the award (a run
    // that was cut short, run again), a second name of a file already given
    // it (a link, "./a.qvx" beside "a.qvx"), or one whose award was taken out
    // while its other changes were kept.
    QList<SkippedFile> Noted;
};

// An award's amount is a whole number from -999 to 999 other than 0, as the
// Experience panel takes it.
bool AwardAmountValid(int amount);

// Each file is given the award once, as one file by its device and inode
// however often and under whatever names it is listed, and not at all when it
// already holds an award of the same date, amount and note. Each file is
// locked while it is read and replaced, and replaced only while it still holds
// what was read (else read again), so that two awards at once both arrive.
AwardReport GiveAward(const QList<AwardFile>& files, const ExperienceAward& award);

// Whether the file holds an award of that date, amount and note (the note as
// the file's code page keeps it).
bool HoldsAward(const QByteArray& bytes, const ExperienceAward& award);

// The file's bytes without the last award of that date, amount and note, and
// nothing else changed; nothing with the reason when it holds no such award or
// the character would not read back the same without it.
std::optional<QByteArray> WithoutAward(const QByteArray& bytes, const ExperienceAward& award,
                                       QString* reason);

// Takes the award back out of each file. A file as the award left it gets back
// its bytes from before; one changed since (a window saved it) loses only the
// award's lines, and is named in Noted; one that no longer holds the award is
// left as it is and named in Skipped. Written lists the files the award left.
AwardReport UndoAward(const QList<WrittenFile>& written);

// The characters of text a character file cannot hold (its code page lacks
// them), each once, in the order they come; empty when it can hold them all.
QString CharactersAFileCannotHold(const QString& text);

// The skipped files in one message, a line each: "name: reason".
QString SkippedMessage(const QList<SkippedFile>& skipped);
