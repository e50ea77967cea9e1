/*
 * Registers the program's four bundled font files as application fonts and makes the face names
 * the sheet asks for resolve to them when the system lacks those faces. RegisterProgramFonts walks
 * the fixed table in order, so each slot of the returned Registration matches the same table
 * entry. RemoveProgramFonts later releases every id that registration produced; the process-wide
 * QFont substitutions made here stay in place.
 */
#include "platform/Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace Fonts {

namespace {

// One font file and every spelling of the face name it stands in for.
struct Face
{
    const char16_t* File;
    QStringList Names; // the faces the program asks for
};

// Built once on first call; its size must match Registration, since both are indexed with the same
// i.
const std::array<Face, 4>& Faces()
{
    static const std::array<Face, 4> faces = {{
        {u"Quil2.dat", {QStringLiteral("Lucida Handwriting")}},
        {u"Quil3.dat", {QStringLiteral("Lucida Blackletter"), QStringLiteral("Lucida BlackLetter")}},
        {u"Quil4.dat", {QStringLiteral("Times New Roman")}},
        {u"Quil5.dat", {QStringLiteral("Belwe Lt BT")}},
    }};
    return faces;
}

} // namespace

Registration RegisterProgramFonts(const QString& exeDir)
{
    Registration ids{};
    // Taken before any file is added, so a name supplied by a bundled file is not mistaken for an
    // installed face.
    const QStringList installed = QFontDatabase::families();
    for (std::size_t i = 0; i < Faces().size(); ++i) {
        const Face& face = Faces()[i];
        // The file name is appended without a separator, so exeDir must already end with one.
        ids[i] = QFontDatabase::addApplicationFont(exeDir + QString::fromUtf16(face.File));
        if (ids[i] < 0)
            continue; // missing or unusable: the sheet falls back to a system face
        const QStringList families = QFontDatabase::applicationFontFamilies(ids[i]);
        if (families.isEmpty())
            continue;
        for (const QString& name : face.Names) {
            if (!installed.contains(name, Qt::CaseInsensitive))
                QFont::insertSubstitution(name, families.first());
        }
    }
    // "MS Sans Serif" ships no file: the system's sans-serif face stands in.
    if (!installed.contains(QStringLiteral("MS Sans Serif"), Qt::CaseInsensitive))
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"),
                                  QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    return ids;
}

void RemoveProgramFonts(const Registration& fonts)
{
    for (int id : fonts) {
        // Slots left at -1 are files that failed to register and hold nothing to remove.
        if (id >= 0)
            QFontDatabase::removeApplicationFont(id);
    }
}

} // namespace Fonts
