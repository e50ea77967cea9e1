/*
 * Shows the user guide in a non-modal, read-only rich-text window. LoadGuide reads the guide file
 * into the edit's document only while that document is empty. PlaceFrom sets the window's size and
 * position on its first call only. ShowGuide runs both, in that order, and then shows and raises
 * the window.
 */
#include "dialogs/RTFView.h"

#include "dialogs/MessageBox.h"
#include "files/WholeFile.h"
#include "platform/QuietDocument.h"
#include "platform/Rtf.h"

#include <QDir>
#include <QFile>
#include <QTextEdit>
#include <QVBoxLayout>

TRTFView::TRTFView(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      RichEdit(new QTextEdit(this))
{
    setWindowTitle(QStringLiteral("Quillex User Guide"));
    setModal(false);
    RichEdit->setDocument(new QuietDocument(RichEdit)); // the guide loads no resource
    RichEdit->setReadOnly(true);
    RichEdit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    RichEdit->setCursorWidth(0); // nothing can be typed, so no caret is shown
    RichEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichEdit->document()->setDocumentMargin(12);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(RichEdit);
}

QString TRTFView::GuidePath(const QString& exeDir)
{
    return exeDir + QStringLiteral("Quillex.rtf");
}

void TRTFView::PlaceFrom(const QRect& mainStartGeometry)
{
    if (IsPlaced)
        return;
    IsPlaced = true;
    setFixedSize(mainStartGeometry.width() - 50, mainStartGeometry.height() - 50);
    move(mainStartGeometry.left() + 25, mainStartGeometry.top() + 25);
}

bool TRTFView::LoadGuide(const QString& exeDir)
{
    // The test is on the document rather than a flag, so after a failed read, which leaves the
    // document empty, the next call tries again.
    if (!RichEdit->document()->isEmpty())
        return true;
    const QString path = GuidePath(exeDir);
    QString error;
    const std::optional<QByteArray> bytes = ReadWholeFile(path, CharacterFileCap, &error);
    if (!bytes) {
        // The message gives the path with native separators, followed by the reason the read left
        // in error.
        MessageBox::Show(nullptr, QStringLiteral("Error"),
                         QStringLiteral("Cannot open file \"%1\". %2")
                             .arg(QDir::toNativeSeparators(path), error));
        return false;
    }
    // A damaged guide still shows what could be read of it.
    Rtf::Read(*bytes, *RichEdit->document());
    // Puts the view at the start of the guide instead of wherever parsing left the cursor.
    RichEdit->moveCursor(QTextCursor::Start);
    return true;
}

bool TRTFView::ShowGuide(const QString& exeDir, const QRect& mainStartGeometry)
{
    if (!LoadGuide(exeDir))
        return false;
    // Placing comes only after a successful load, so a failed load never fixes the window's place.
    PlaceFrom(mainStartGeometry);
    show();
    // Brings a viewer that is already shown but lies behind other windows to the front.
    raise();
    activateWindow();
    return true;
}
