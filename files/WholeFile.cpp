#include "files/WholeFile.h"

#include "files/SharedFile.h"

#include <QSaveFile>

bool WriteAll(QFileDevice& file, const QByteArray& bytes)
{
    // A short write is not an error of its own (a disk that filled half-way);
    // writing the rest fails with the system's reason.
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0)
            return false;
        written += n;
    }
    return true;
}

bool SaveWholeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        *error = file.errorString();
        return false;
    }
    // The new file takes the old one's place in every way we can give it.
    KeepOwnership(file.handle(), path);
    if (!WriteAll(file, bytes) || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

QString CharacterFileName(const QString& characterName)
{
    QString name = characterName;
    name.removeIf([](QChar c) { return QStringView(u"\\/:*?\"<>|").contains(c); });
    // A name of blanks or dots alone would make a hidden file or none.
    if (name.trimmed().remove(u'.').isEmpty())
        return QStringLiteral("Character");
    return name;
}
