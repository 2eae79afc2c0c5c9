#pragma once
// Where a window of its own (the chart) opens beside the main window: wholly on the screen, and
// covering as little of the main window as the screen allows.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace sorabako {

// The top-left corner, frame included, for a window whose frame is `frame` large, beside the
// main window's frame `main`, inside the screen's available area `room`: right of the main
// window when it fits there, else the place that covers least of it (left, below, above, then
// against the screen's edges and corners). A window larger than `room` starts at its top-left
// corner.
QPoint besideWindow(const QRect& main, const QSize& frame, const QRect& room);

} // namespace sorabako
