#pragma once
// `HScroll1` as the classic control behaved: a range whose minimum may stand above its maximum,
// and a bar that lets go of the mouse when a modal window opens over it.

#include <QScrollBar>

namespace sorabako {

class ViewerScrollBar : public QScrollBar {
    Q_OBJECT

public:
    explicit ViewerScrollBar(QWidget* parent);

    // Range and value as the model holds them. With min above max the bar runs backwards: min
    // stands at the left end and the right arrow moves towards max, so a range of 1 to 0 still
    // has two values to move between. Setting them is not the user's move: no `changed`.
    void setState(int min, int max, int value);

signals:
    // The user moved the bar: its new value in the model's terms.
    void changed(int value);

protected:
    bool event(QEvent* event) override;

private:
    bool backwards() const { return min_ > max_; }
    // The same sum maps both ways: min and max swap ends.
    int flip(int value) const { return backwards() ? min_ + max_ - value : value; }
    void letGo();

    int min_ = 0;
    int max_ = 0;
};

} // namespace sorabako
