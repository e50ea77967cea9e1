#include "files/WholeFile.h"

#include <QSaveFile>

bool SaveWholeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        file.write(bytes) != bytes.size() || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

QString CharacterFileName(const QString& characterName)
{
    QString name = characterName;
    name.removeIf([](QChar c) { return QStringView(u"\\/:*?\"<>|").contains(c); });
    return name;
}
