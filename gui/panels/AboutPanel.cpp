// The About panel: the banner, short hints, the fine print and the way to the
// user guide.

#include "controls/ClickLabel.h"
#include "window/MainForm.h"
#include "export/SheetFonts.h"
#include "skin/Skin.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadialGradient>

using namespace SheetFonts;

namespace {

QImage Banner(qreal ratio)
{
    // The banner is 594 by 186 logical pixels; the image is allocated in device pixels and given
    // the ratio, so the painter below keeps drawing in logical coordinates. With a ratio of 1.5
    // the image is 891 by 279 pixels.
    QImage image(qRound(594 * ratio), qRound(186 * ratio), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The glow is centred horizontally (297 is half of 594) and a little above the middle,
    // darkening outward over a 360 radius that reaches past every corner.
    QRadialGradient night(QPointF(297, 70), 360);
    night.setColorAt(0, QColor(92, 14, 20));
    night.setColorAt(0.6, QColor(36, 8, 10));
    night.setColorAt(1, QColor(12, 4, 6));
    p.fillRect(QRectF(0, 0, 594, 186), night);

    // A pale moon behind the title and a row of gothic arches below it.
    QRadialGradient moon(QPointF(470, 56), 40);
    // The gradient's radius equals the disc's, and its alpha falls to zero at the rim, so the moon
    // has no hard edge.
    moon.setColorAt(0, QColor(250, 236, 210, 230));
    moon.setColorAt(0.8, QColor(230, 200, 170, 120));
    moon.setColorAt(1, QColor(230, 200, 170, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(moon);
    p.drawEllipse(QPointF(470, 56), 40, 40);

    QPainterPath arches;
    // Eleven arches, each 48 wide with a 6 gap, start at x = 6 + 54·i; the last starts at 546 and
    // ends at 594, exactly the banner's right edge.
    for (int i = 0; i < 11; ++i) {
        const qreal x = 6 + i * 54;
        arches.moveTo(x, 186);
        arches.lineTo(x, 150);
        arches.quadTo(x + 2, 128, x + 24, 116);
        arches.quadTo(x + 46, 128, x + 48, 150);
        arches.lineTo(x + 48, 186);
    }
    p.setBrush(QColor(0, 0, 0, 140));
    p.drawPath(arches);

    // The foot of the banner fades into the parchment, under the two headings.
    QLinearGradient foot(0, 150, 0, 186);
    // The fade starts transparent at y 150 and is fully parchment from y 177 (three quarters of
    // the 36-pixel band) down to the bottom.
    foot.setColorAt(0, QColor(234, 224, 198, 0));
    foot.setColorAt(0.75, Skin::Parchment);
    foot.setColorAt(1, Skin::Parchment);
    p.fillRect(QRectF(0, 150, 594, 36), foot);

    p.setFont(Make(Blackletter, 64));
    // The title is drawn twice: first a half-transparent dark copy shifted 3 pixels right and down
    // as a shadow, then the light text over it.
    p.setPen(QColor(0, 0, 0, 160));
    p.drawText(QRectF(3, 13, 594, 90), Qt::AlignCenter, QStringLiteral("Quillex"));
    p.setPen(QColor(240, 222, 186));
    p.drawText(QRectF(0, 10, 594, 90), Qt::AlignCenter, QStringLiteral("Quillex"));
    p.setFont(Make(Serif, 15, true));
    p.setPen(QColor(200, 160, 90));
    p.drawText(QRectF(0, 92, 594, 24), Qt::AlignCenter,
               QStringLiteral("A character generator for Vampire - The Masquerade"));
    p.setPen(QPen(QColor(200, 160, 90), 1));
    // The rule spans 150 to 444, centred on 297; the half-pixel y keeps the one-pixel antialiased
    // pen on a single row instead of blurring over two.
    p.drawLine(QPointF(150, 122.5), QPointF(444, 122.5));
    return image;
}

// Makes a label owned by the parent, top-aligned and centred horizontally; wrapping is on unless
// the caller turns it off.
QLabel* Text(QWidget* parent, const QString& text, QRect box, const QFont& font, bool wrap = true)
{
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setGeometry(box);
    label->setWordWrap(wrap);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

} // namespace

void TMainForm::BuildAboutPanel()
{
    auto* banner = new TImage(About);
    banner->SetPicture(Banner(Skin::PixelRatio()));
    banner->move(0, 0);
    banner->setAccessibleName(
        QStringLiteral("Quillex, a character generator for Vampire - The Masquerade"));
    auto* version = new QLabel(QStringLiteral("v1.45"), About);
    version->setFont(Make(QStringLiteral("MS Sans Serif"), 11));
    // Sits on the banner, just below and to the right of the title.
    version->move(504, 96);
    QPalette vp = version->palette();
    vp.setColor(QPalette::WindowText, QColor(230, 210, 170));
    version->setPalette(vp);

    QFont heading = Make(Blackletter, 13);
    heading.setUnderline(true);
    for (auto [text, box] : {std::pair{u"In lieu of a manual", QRect(9, 174, 320, 20)},
                             std::pair{u"The fine print", QRect(360, 174, 223, 20)}}) {
        // The helper's top alignment is replaced by centring in both directions for the two column
        // headings.
        QLabel* label = Text(About, QString::fromUtf16(text), box, heading);
        label->setAlignment(Qt::AlignCenter);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Skin::DarkRed);
        label->setPalette(palette);
    }

    const QFont body = Make(Serif, 11);
    Text(About,
         QStringLiteral("When some part of the character is to be chosen from a list of possible "
                        "choices (the clan, for example), try rightclicking the field. This will "
                        "call up a list to choose from. This works on most fields."),
         QRect(9, 200, 320, 48), body);
    Text(About,
         QStringLiteral("If you do this with all sourcebooks selected, you had better have a big "
                        "monitor..."),
         QRect(9, 250, 320, 32), body);
    // One sentence over two lines, with "dots" in bold in the gap of the first.
    auto* first =
        Text(About, QStringLiteral("There is a special case of this: If you rightclick the"),
             QRect(4, 286, 268, 14), body, false);
    // Right alignment makes the first half end at the box's right edge (x 272), just before the
    // bold word's box at 274.
    first->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Text(About, QStringLiteral("dots"), QRect(274, 286, 40, 14), Make(Serif, 11, false, true),
         false)
        ->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Text(About,
         QStringLiteral("of a discipline, you call up a list of the powers of this discipline."),
         QRect(9, 300, 320, 16), body);
    Text(About,
         QStringLiteral("You can customize the empty character sheet by overwriting "
                        "the Template.qvx file. If you want to return to the "
                        "\"factory settings\", simply delete Template.qvx, and a "
                        "fresh one will be generated the next time Quillex starts."),
         QRect(9, 322, 320, 64), body);

    Text(About,
         QStringLiteral("Quillex is free software: you may copy, change and share it under the "
                        "GNU General Public License, version 3 or later."),
         QRect(360, 200, 223, 60), body);
    Text(About,
         QStringLiteral("Quillex is made by fans, independently of the publisher of the game, and "
                        "claims no rights to it. It is meant only as a help for players of "
                        "\"Vampire - The Masquerade\"."),
         QRect(364, 278, 215, 70), body);
    Text(
        About,
        QStringLiteral("You use Quillex at your own risk: its authors accept no responsibility for "
                       "any damage it may cause."),
        QRect(360, 356, 223, 56), body);
    Text(About, QStringLiteral("No pixels were harmed during the production."),
         QRect(360, 420, 223, 20), body);

    ManualButton = new TImage(About);
    // The tab face is scaled to 100 by 49 in device pixels and then given the ratio, so it shows
    // at 100 by 49 logical pixels like the label laid over it.
    QImage face = Skin::TabButton().scaled(QSize(100, 49) * Skin::PixelRatio(),
                                           Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    face.setDevicePixelRatio(Skin::PixelRatio());
    ManualButton->SetPicture(face);
    ManualButton->move(487, 448);
    ManualButtonLabel = new TClickLabel(QStringLiteral("User Guide"), About);
    ManualButtonLabel->setFont(Make(Blackletter, 13));
    ManualButtonLabel->setAlignment(Qt::AlignCenter);
    // The caption has the same geometry as the face, so its text is centred on it and a click on
    // either lands on one of the two.
    ManualButtonLabel->setGeometry(487, 448, 100, 49);
    ManualButtonLabel->SetColor(Skin::Caption);
    ManualButton->OnMouseDown = [this](Qt::MouseButton) { ManualButtonMouseDown(); };
    // The label gets a copy of the face's handler, so both call ManualButtonMouseDown.
    ManualButtonLabel->OnMouseDown = ManualButton->OnMouseDown;

    FocusCatcher = new QPushButton(About);
    // Placed off the left edge of the panel, the push button can hold keyboard focus without being
    // seen.
    FocusCatcher->setGeometry(-100, 160, 20, 20);
}

void TMainForm::ManualButtonMouseDown()
{
    // repaint() paints at once, so the caption shows its active colour while OpenUserGuide runs
    // and goes back to the normal colour when it returns.
    ManualButtonLabel->SetColor(Skin::ActiveCaption);
    ManualButtonLabel->repaint();
    OpenUserGuide();
    ManualButtonLabel->SetColor(Skin::Caption);
}

void TMainForm::OpenUserGuide()
{
    // Does nothing when no handler has been set.
    if (OnOpenUserGuide)
        OnOpenUserGuide();
}
