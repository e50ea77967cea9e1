/*
 * Builds the guide viewer: a read-only QTextEdit with a heading tree beside it and a find bar
 * below. LoadGuide reads the RTF once, then FillContents turns GuideHeadings into a two-level tree
 * whose items carry each heading's document position, which ShowPosition scrolls to. The find box,
 * both buttons and the F3 shortcuts all lead to FindAgain, which searches on from the current
 * selection through FindInGuide and selects the match. PlaceFrom and ShowGuide size, place and
 * show the window without blocking.
 */
#include "dialogs/RTFView.h"

#include "dialogs/GuideContents.h"
#include "dialogs/MessageBox.h"
#include "platform/WholeFile.h"
#include "platform/QuietDocument.h"
#include "platform/Rtf.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Enter finds the next match, Shift+Enter the one before.
class FindEdit : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;
    // Called with true when Shift is held with Enter.
    std::function<void(bool backwards)> OnFind;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Enter is taken here only while OnFind is set; otherwise it reaches QLineEdit as usual.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && OnFind) {
            OnFind(event->modifiers() & Qt::ShiftModifier);
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
};

} // namespace

TRTFView::TRTFView(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      RichEdit(new QTextEdit(this)), Contents(new QTreeWidget(this)), FindBox(new FindEdit(this)),
      FindNextButton(new QPushButton(QStringLiteral("&Next"), this)),
      FindPreviousButton(new QPushButton(QStringLiteral("&Previous"), this)),
      FindStatus(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Quillex User Guide"));
    setModal(false);
    // RichEdit is the document's parent, so the document lives as long as the edit.
    RichEdit->setDocument(new QuietDocument(RichEdit)); // the guide loads no resource
    RichEdit->setReadOnly(true);
    RichEdit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    RichEdit->setCursorWidth(0); // nothing can be typed, so no caret is shown
    RichEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichEdit->document()->setDocumentMargin(12);

    Contents->setHeaderLabel(QStringLiteral("Contents"));
    Contents->setAccessibleName(QStringLiteral("Contents"));
    Contents->setFixedWidth(220);
    Contents->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Contents->setTextElideMode(Qt::ElideRight);
    // Moving through the tree with the keyboard jumps too; the null check covers the current item
    // going away when the tree is cleared.
    connect(Contents, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item)
            ShowPosition(item->data(0, Qt::UserRole).toInt());
    });

    auto* findLabel = new QLabel(QStringLiteral("&Find:"), this);
    findLabel->setBuddy(FindBox);
    FindBox->setAccessibleName(QStringLiteral("Find in the guide"));
    FindBox->setClearButtonEnabled(true);
    // FindBox is typed as QLineEdit but constructed as a FindEdit, so the cast holds.
    static_cast<FindEdit*>(FindBox)->OnFind = [this](bool backwards) { FindAgain(backwards); };
    // Any edit of the search text clears a stale "Not found".
    connect(FindBox, &QLineEdit::textChanged, this, [this] { FindStatus->clear(); });
    connect(FindNextButton, &QPushButton::clicked, this, [this] { FindAgain(false); });
    connect(FindPreviousButton, &QPushButton::clicked, this, [this] { FindAgain(true); });
    // Without auto-default, Enter elsewhere in the dialog presses neither button.
    FindNextButton->setAutoDefault(false);
    FindPreviousButton->setAutoDefault(false);
    QPalette warning = FindStatus->palette();
    warning.setColor(QPalette::WindowText, QColor(160, 0, 0));
    FindStatus->setPalette(warning);
    // Room for "Not found" is reserved up front so the bar does not shift when the status appears.
    FindStatus->setMinimumWidth(
        FindStatus->fontMetrics().horizontalAdvance(QStringLiteral("Not found")) + 8);

    // Ctrl+F goes to the Find box with its text selected; F3 and Shift+F3 find again.
    connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this, [this] {
        FindBox->setFocus(Qt::ShortcutFocusReason);
        FindBox->selectAll();
    });
    connect(new QShortcut(QKeySequence::FindNext, this), &QShortcut::activated, this,
            [this] { FindAgain(false); });
    connect(new QShortcut(QKeySequence::FindPrevious, this), &QShortcut::activated, this,
            [this] { FindAgain(true); });

    auto* findBar = new QHBoxLayout;
    findBar->setContentsMargins(6, 4, 6, 4);
    findBar->addWidget(findLabel);
    findBar->addWidget(FindBox, 1);
    findBar->addWidget(FindNextButton);
    findBar->addWidget(FindPreviousButton);
    findBar->addWidget(FindStatus);
    auto* reading = new QHBoxLayout;
    reading->setContentsMargins(0, 0, 0, 0);
    reading->setSpacing(0);
    reading->addWidget(Contents);
    reading->addWidget(RichEdit, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(reading, 1);
    layout->addLayout(findBar);
}

void TRTFView::FillContents()
{
    Contents->clear();
    QTreeWidgetItem* chapter = nullptr;
    // A section goes under the latest chapter; a section before any chapter goes at top level, and
    // a title does not reset the chapter, so a section after a title still joins the previous
    // chapter.
    for (const GuideHeading& heading : GuideHeadings(*RichEdit->document())) {
        QTreeWidgetItem* item = heading.Level == 3 && chapter ? new QTreeWidgetItem(chapter)
                                                              : new QTreeWidgetItem(Contents);
        if (heading.Level == 2)
            chapter = item;
        item->setText(0, heading.Text);
        item->setToolTip(0, heading.Text);
        // The heading's position rides in UserRole and is read back by the currentItemChanged
        // handler.
        item->setData(0, Qt::UserRole, heading.Position);
    }
    Contents->expandAll();
}

void TRTFView::ShowPosition(int position)
{
    QTextCursor cursor(RichEdit->document());
    // The caret moves to the heading too, so the next FindAgain searches on from there.
    cursor.setPosition(position);
    RichEdit->setTextCursor(cursor);
    const QTextBlock block = RichEdit->document()->findBlock(position);
    const QRectF box = RichEdit->document()->documentLayout()->blockBoundingRect(block);
    // The scroll value is set to the block's top in layout coordinates, putting it at the top of
    // the box when the scroll range allows.
    RichEdit->verticalScrollBar()->setValue(int(box.top()));
}

bool TRTFView::FindAgain(bool backwards)
{
    const QString text = FindBox->text();
    if (text.isEmpty())
        return false;
    const QTextCursor current = RichEdit->textCursor();
    const int at =
        FindInGuide(*RichEdit->document(), text,
                    backwards ? current.selectionStart() : current.selectionEnd(), backwards);
    if (at < 0) {
        FindStatus->setText(QStringLiteral("Not found"));
        return false;
    }
    FindStatus->clear();
    QTextCursor match(RichEdit->document());
    match.setPosition(at);
    // The selection spans as many characters as the search text.
    match.setPosition(at + int(text.size()), QTextCursor::KeepAnchor);
    RichEdit->setTextCursor(match);
    RichEdit->ensureCursorVisible();
    return true;
}

QString TRTFView::GuidePath(const QString& exeDir)
{
    return exeDir + QStringLiteral("Quillex.rtf");
}

void TRTFView::PlaceFrom(const QRect& mainStartGeometry)
{
    // Only the first call sizes and places the window.
    if (IsPlaced)
        return;
    IsPlaced = true;
    // E.g. a 1024 by 768 main window at (0, 0) gives a 974 by 718 viewer at (25, 25).
    setFixedSize(mainStartGeometry.width() - 50, mainStartGeometry.height() - 50);
    move(mainStartGeometry.left() + 25, mainStartGeometry.top() + 25);
}

bool TRTFView::LoadGuide(const QString& exeDir)
{
    // A non-empty document means the guide is loaded; a failed read leaves it empty, so the next
    // call retries.
    if (!RichEdit->document()->isEmpty())
        return true;
    const QString path = GuidePath(exeDir);
    QString error;
    // Read with the CharacterFileCap limit; on failure, the error text is appended to the message.
    const std::optional<QByteArray> bytes = ReadWholeFile(path, CharacterFileCap, &error);
    if (!bytes) {
        MessageBox::Show(nullptr, QStringLiteral("Error"),
                         QStringLiteral("Cannot open file \"%1\". %2")
                             .arg(QDir::toNativeSeparators(path), error));
        return false;
    }
    // A damaged guide still shows what could be read of it.
    Rtf::Read(*bytes, *RichEdit->document());
    // The caret starts at the top, so the first Find searches from the beginning.
    RichEdit->moveCursor(QTextCursor::Start);
    FillContents();
    return true;
}

bool TRTFView::ShowGuide(const QString& exeDir, const QRect& mainStartGeometry)
{
    // The window is placed and shown only once the guide has loaded.
    if (!LoadGuide(exeDir))
        return false;
    PlaceFrom(mainStartGeometry);
    show();
    // Raising and activating brings an already open viewer to the front.
    raise();
    activateWindow();
    return true;
}
