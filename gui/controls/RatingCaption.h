#pragma once

#include <QLabel>
#include <QPointer>

class TVampireDots;

// The caption of a fixed trait (an attribute, a virtue, Willpower): a label that
// takes the focus from the keyboard (Tab, not the mouse) and rates its dots with
// the rating keys (controls/RatingKeys.h). A screen reader hears the caption and
// the rating: "Strength, 3 of 5, 1 freebie dot".
class TRatingCaption : public QLabel
{
    Q_OBJECT
public:
    explicit TRatingCaption(QWidget* parent = nullptr);

    void SetRatingDots(TVampireDots* dots);
    TVampireDots* RatingDots() const;

    // The caption without its dot leader, then the rating.
    QString SpokenText() const;
    void UpdateSpokenText();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QPointer<TVampireDots> Dots;
};
