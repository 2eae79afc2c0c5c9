#include "app/qt/viewerscrollbar.h"

#include <QMouseEvent>
#include <QSignalBlocker>

#include <algorithm>

namespace sorabako {

ViewerScrollBar::ViewerScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {
    min_ = minimum();
    max_ = maximum();
    connect(this, &QAbstractSlider::valueChanged, this,
            [this](int value) { emit changed(flip(value)); });
}

void ViewerScrollBar::setState(int min, int max, int value) {
    const QSignalBlocker blocker(this);
    min_ = min;
    max_ = max;
    setRange(std::min(min, max), std::max(min, max));
    setValue(flip(value));
}

bool ViewerScrollBar::event(QEvent* event) {
    // A box opened while an arrow is held takes the release for itself; without it the bar
    // would go on stepping, and changing, behind the box.
    if (event->type() == QEvent::WindowBlocked)
        letGo();
    return QScrollBar::event(event);
}

// The release the bar would have had: it stops the auto-repeat and lets a dragged thumb go. A
// bar that holds nothing ignores it.
void ViewerScrollBar::letGo() {
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(-1, -1), mapToGlobal(QPointF(-1, -1)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    mouseReleaseEvent(&release);
}

} // namespace sorabako
