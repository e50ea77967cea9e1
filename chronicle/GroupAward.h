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
// award can be taken back out while the file is unchanged since.
struct WrittenFile
{
    QString Path;
    QByteArray Before;
    QByteArray After;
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
};

// An award's amount is a whole number from -999 to 999 other than 0, as the
// Experience panel takes it.
bool AwardAmountValid(int amount);

AwardReport GiveAward(const QList<AwardFile>& files, const ExperienceAward& award);

// Puts back the bytes each file had before the award, where the file still
// holds what the award wrote. Written lists the files put back.
AwardReport UndoAward(const QList<WrittenFile>& written);

// The skipped files in one message, a line each: "name: reason".
QString SkippedMessage(const QList<SkippedFile>& skipped);
