#include "dialogs/ConfirmDlg.h"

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

std::deque<int>& NextAnswers()
{
    static std::deque<int> answers;
    return answers;
}

constexpr int Width = 200;
constexpr int Height = 143;
constexpr int ButtonWidth = 90;
constexpr int ButtonTop = 91;
constexpr int LabelCentre = 100; // the captions sit a little low on the buttons

} // namespace

TConfirmDlg::TConfirmDlg(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setModal(true);
    setFixedSize(Width, Height);
    setContextMenuPolicy(Qt::PreventContextMenu);

    BGImage = new TImage(this);
    BGImage->SetPicture(DialogSkin::Background());

    MessageLabel = new QLabel(this);
    MessageLabel->setGeometry(8, 8, 185, 81);
    MessageLabel->setWordWrap(true);
    MessageLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    MessageLabel->setFont(SheetFonts::Make(SheetFonts::Serif, 13));
    QPalette p = MessageLabel->palette();
    p.setColor(QPalette::WindowText, DialogSkin::Caption);
    MessageLabel->setPalette(p);

    const QImage face = DialogSkin::Button(ButtonWidth);
    const QFont captionFont = SheetFonts::Make(SheetFonts::Serif, 13);
    auto button = [&](TImage*& image, TClickLabel*& label, void (TConfirmDlg::*press)()) {
        image = new TImage(this);
        image->SetPicture(face);
        label = new TClickLabel(QString(), this);
        label->setFont(captionFont);
        label->SetColor(DialogSkin::Caption);
        label->setAlignment(Qt::AlignCenter);
        // Any mouse button answers.
        image->OnMouseDown = [this, press](Qt::MouseButton) { (this->*press)(); };
        label->OnMouseDown = image->OnMouseDown;
        label->setFocusPolicy(Qt::TabFocus); // Tab, then Space, answers
        DialogSkin::KeepEnterFrom(*label);
    };
    button(Button1, Button1Label, &TConfirmDlg::Button1MouseDown);
    button(Button2, Button2Label, &TConfirmDlg::Button2MouseDown);
    LayOutButtons(false);
}

void TConfirmDlg::SetNextAnswer(int result)
{
    NextAnswers().push_back(result);
}

void TConfirmDlg::LayOutButtons(bool single)
{
    const int firstLeft = single ? 55 : 8;
    const int secondLeft = single ? 55 : 104;
    const int labelHeight = 18;
    Button1->move(firstLeft, ButtonTop);
    Button2->move(secondLeft, ButtonTop);
    Button1Label->setGeometry(firstLeft, LabelCentre - labelHeight / 2, ButtonWidth, labelHeight);
    Button2Label->setGeometry(secondLeft, LabelCentre - labelHeight / 2, ButtonWidth, labelHeight);
    // One button shows: the one on top, which the mouse presses, is the one Tab reaches.
    Button1Label->setFocusPolicy(single ? Qt::NoFocus : Qt::TabFocus);
}

int TConfirmDlg::Ask(const QString& message, const QString& first, const QString& second)
{
    MessageLabel->setText(message);
    Button1Label->setText(first);
    Button2Label->setText(second);
    DialogSkin::Speak(*this, QStringLiteral("Quillex"), message);
    // Equal captions make one centred button (both lie on top of each other).
    LayOutButtons(first == second);

    if (!NextAnswers().empty()) {
        const int answer = NextAnswers().front();
        NextAnswers().pop_front();
        return answer == 1 ? 1 : 2;
    }
    if (const MessageBox::Answerer& answerer = MessageBox::CurrentAnswerer())
        return answerer(QString(), message, {first, second}) == 0 ? 1 : 2;

    return exec() == 1 ? 1 : 2;
}

void TConfirmDlg::keyPressEvent(QKeyEvent* event)
{
    // Escape answers with the second button; Enter and every other key do nothing.
    if (event->key() == Qt::Key_Escape)
        done(2);
    event->accept();
}

void TConfirmDlg::showEvent(QShowEvent* event)
{
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    QDialog::showEvent(event);
    // A reader lands on the first answer (the one button when both lie on top
    // of each other); Enter alone still answers nothing.
    (Button1Label->focusPolicy() & Qt::TabFocus ? Button1Label : Button2Label)
        ->setFocus(Qt::OtherFocusReason);
}
