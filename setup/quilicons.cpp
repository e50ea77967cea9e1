// quilicons: writes the application icon and the character-file icon as PNG files
// in the layout of a hicolor icon theme, for setup to install into the user's theme.
// Run at build time; setup itself draws nothing and links none of Quillex.
//
//   quilicons <output directory>

#include "platform/Resources.h"

#include <QDir>
#include <QImage>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: quilicons <output directory>\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/hicolor/");
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString sizeDir = root + QStringLiteral("%1x%1/").arg(size);
        const struct
        {
            QString Context;
            QString Name;
            QImage Picture;
        } icons[] = {
            {QStringLiteral("apps"), QStringLiteral("quillex"), Resources::ApplicationIcon(size)},
            {QStringLiteral("mimetypes"), QStringLiteral("application-x-quillex"),
             Resources::CharacterFileIcon(size)},
        };
        for (const auto& icon : icons) {
            const QString dir = sizeDir + icon.Context;
            const QString file = dir + u'/' + icon.Name + QStringLiteral(".png");
            if (!QDir().mkpath(dir) || !icon.Picture.save(file, "PNG")) {
                std::fprintf(stderr, "quilicons: cannot write %s\n", qPrintable(file));
                return 1;
            }
        }
    }
    return 0;
}
