/*
 * Builds the fixed "Save changes?" dialog with three stacked skin buttons and answers it in one of
 * three ways, tried in order: a queued answer from SetNextAnswer, then an installed MessageBox
 * answerer, then the real modal window. The queue is static, so an answer queued through any
 * instance is taken by whichever instance calls ShowModal next. Escape, the Cancel button and any
 * other way of closing the window all end as Cancel.
 */
#include "dialogs/ConfirmForm.h"

#include "controls/ClickLabel.h"
#include "skin/DialogSkin.h"
#include "dialogs/MessageBox.h"
#include "export/SheetFonts.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <deque>

namespace {

// A function-local static, made on first use and shared by every TConfirmForm; answers are taken
// first in, first out.
std::deque<TConfirmForm::Result>& NextAnswers()
{
    static std::deque<TConfirmForm::Result> answers;
    return answers;
}

constexpr int Width = 200;
constexpr int Height = 143;

// Each text gets the skin's caption colour through its palette, so the colour follows the label
// whatever its font.
QLabel* MakeText(QWidget* parent, const QString& text, const QFont& font, const QRect& box)
{
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setGeometry(box);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, DialogSkin::Caption);
    label->setPalette(p);
    return label;
}

} // namespace

TConfirmForm::TConfirmForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setModal(true);
    setFixedSize(Width, Height);
    setContextMenuPolicy(Qt::PreventContextMenu);

    Image1 = new TImage(this);
    Image1->SetPicture(DialogSkin::Background());
    // The title spans the whole 200-pixel width and is centred; the message sits in the narrow
    // left column beside the buttons.
    Label2 = MakeText(this, QStringLiteral("Save changes?"),
                      SheetFonts::Make(SheetFonts::Blackletter, 21), QRect(0, 6, 200, 27));
    Label2->setAlignment(Qt::AlignCenter);
    Text = MakeText(this, QStringLiteral("Save changes before continuing?"),
                    SheetFonts::Make(SheetFonts::Serif, 13), QRect(9, 56, 77, 65));
    Text->setWordWrap(true);
    Text->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    const QImage face = DialogSkin::Button(107);
    const QFont captionFont = SheetFonts::Make(SheetFonts::Serif, 13);
    // Each button is an image with a caption label laid exactly over it (both at x 89, 107 wide,
    // 31 high), and both share one OnClick, so a click on either runs the same member.
    auto button = [&](int top, const QString& caption, TImage*& image, TClickLabel*& label,
                      void (TConfirmForm::*click)()) {
        image = new TImage(this);
        image->SetPicture(face);
        image->move(89, top);
        label = new TClickLabel(caption, this);
        label->setFont(captionFont);
        label->SetColor(DialogSkin::Caption);
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(89, top, 107, 31);
        // A click (press and release of the left button) answers; a press alone does not.
        image->OnClick = [this, click] { (this->*click)(); };
        label->OnClick = image->OnClick;
        label->setFocusPolicy(Qt::TabFocus); // Tab, then Space, answers
        DialogSkin::KeepEnterFrom(*label);
    };
    // Tops 40, 71 and 102 are 31 apart, the buttons' height, so the three stack without a gap.
    button(40, QStringLiteral("Yes"), YesButton, YesButtonLabel, &TConfirmForm::YesButtonClick);
    button(71, QStringLiteral("No"), NoButton, NoButtonLabel, &TConfirmForm::NoButtonClick);
    button(102, QStringLiteral("Cancel"), CancelButton, CancelButtonLabel,
           &TConfirmForm::CancelButtonClick);
    // Given the title and message once, at construction; nothing here changes either text
    // afterwards.
    DialogSkin::Speak(*this, Label2->text(), Text->text());
}

void TConfirmForm::SetNextAnswer(Result result)
{
    NextAnswers().push_back(result);
}

int TConfirmForm::ShowModal()
{
    // A queued answer is returned without consulting the answerer or showing the window.
    if (!NextAnswers().empty()) {
        const Result answer = NextAnswers().front();
        NextAnswers().pop_front();
        return answer;
    }
    if (const MessageBox::Answerer& answerer = MessageBox::CurrentAnswerer()) {
        const int index =
            answerer(Label2->text(), Text->text(),
                     {YesButtonLabel->text(), NoButtonLabel->text(), CancelButtonLabel->text()});
        // Index 0 is Yes and 1 is No; any other index, 2 or out of range such as 5 or -1, becomes
        // Cancel.
        return index == 0 ? Yes : index == 1 ? No : Cancel;
    }
    const int result = exec();
    // Yes and No from done pass through; anything else, such as 0 from a reject, is reported as
    // Cancel.
    return result == Yes || result == No ? result : Cancel;
}

void TConfirmForm::keyPressEvent(QKeyEvent* event)
{
    // Escape cancels; Enter and every other key do nothing.
    if (event->key() == Qt::Key_Escape)
        done(Cancel);
    // Every key is accepted without calling the QDialog handler, so no key propagates to the
    // parent.
    event->accept();
}

void TConfirmForm::showEvent(QShowEvent* event)
{
    // Centred on the primary screen each time it is shown; with no screen it stays where it was.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    QDialog::showEvent(event);
    // A reader lands on the first answer; Enter alone still answers nothing.
    YesButtonLabel->setFocus(Qt::OtherFocusReason);
}
