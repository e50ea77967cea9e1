#include "controls/RatingCaption.h"
#include "rules/RowName.h"

#include "controls/FocusMark.h"
#include "controls/RatingKeys.h"
#include "controls/ReaderEvents.h"
#include "controls/VampireDots.h"

#include <QKeyEvent>

TRatingCaption::TRatingCaption(QWidget* parent) : QLabel(parent)
{
    // Reached with Tab; a click on the caption leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
}

void TRatingCaption::SetRatingDots(TVampireDots* dots)
{
    Dots = dots;
    if (dots)
        dots->OnShown = [this](TVampireDots*) { UpdateSpokenText(); };
    UpdateSpokenText();
}

QString TRatingCaption::SpokenText() const
{
    QString name = StripDots(text()).trimmed();
    if (Dots)
        name += QStringLiteral(", ") + Dots->SpokenRating();
    return name;
}

void TRatingCaption::UpdateSpokenText()
{
    RatingKeys::Speak(*this, Dots, SpokenText());
    // The price of the next dot as the dots' tool tip shows it, and the keys.
    QString described = RatingKeys::KeysInWords(true);
    if (Dots && !Dots->PriceNote().isEmpty())
        described = Dots->PriceNote() + QStringLiteral(". ") + described;
    ReaderEvents::Describe(*this, described);
}

void TRatingCaption::keyPressEvent(QKeyEvent* event)
{
    if (Dots && RatingKeys::Apply(*Dots, *event, true)) {
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}

void TRatingCaption::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    FocusMark::Paint(*this);
}

void TRatingCaption::focusInEvent(QFocusEvent* event)
{
    // A virtue's caption changes with the path; the reader hears the one shown.
    UpdateSpokenText();
    QLabel::focusInEvent(event);
    update(); // the focus mark
}

void TRatingCaption::focusOutEvent(QFocusEvent* event)
{
    QLabel::focusOutEvent(event);
    update();
}

TVampireDots* TRatingCaption::RatingDots() const
{
    return Dots;
}
