#pragma once

#include "play/Play.h"

#include <QWidget>
#include <functional>
#include <vector>

// A column of health boxes, each showing its mark: "/" bashing, "X" lethal,
// "✱" aggravated. The boxes stand at the given tops (the rows of the level
// names beside them); a click on one fires OnClick with its index, counted from
// the top.
class THealthTrack : public QWidget
{
    Q_OBJECT
public:
    explicit THealthTrack(QWidget* parent = nullptr);

    std::function<void(int)> OnClick;

    void SetBoxes(const std::vector<int>& tops, int size);
    void SetState(const PlayState& state);
    HealthMark MarkAt(int index) const { return HealthMarkAt(State, index); }
    int BoxAt(QPoint point) const; // -1 outside every box
    QRect BoxRect(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::vector<int> Tops;
    int Size = 12;
    PlayState State;
};
