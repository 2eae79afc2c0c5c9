/*
 * Picks where a window of a given frame size goes beside a main window, inside the available room,
 * covering as little of the main window as it can. Ten candidate places are each clamped into the
 * room and scored by the area they overlap the main window. The lowest score wins, and ties go to
 * the earlier candidate.
 */
#include "app/windowplacement.h"

#include <algorithm>
#include <array>

namespace sorabako {

namespace {

qint64 area(const QRect& r) {
    // An empty rectangle counts as 0, never a negative product.
    return r.isEmpty() ? 0 : qint64(r.width()) * r.height();
}

int clampInto(int at, int length, int roomStart, int roomLength) {
    // When the window is longer than the room, the upper limit falls back to roomStart: room start
    // 0 and length 1000 with length 1200 gives max(0, -200) = 0, so the window starts at 0.
    return std::clamp(at, roomStart, std::max(roomStart, roomStart + roomLength - length));
}

} // namespace

QPoint besideWindow(const QRect& main, const QSize& frame, const QRect& room) {
    const int w = frame.width();
    const int h = frame.height();
    // In order of preference; ties go to the earlier one.
    const std::array<QPoint, 10> wishes = {
        QPoint(main.right() + 1, main.top()),   // right
        QPoint(main.left() - w, main.top()),    // left
        QPoint(main.left(), main.bottom() + 1), // below
        QPoint(main.left(), main.top() - h),    // above
        QPoint(room.right() + 1 - w, main.top()),
        QPoint(room.left(), main.top()),
        QPoint(room.right() + 1 - w, room.top()), // the screen's corners
        QPoint(room.left(), room.top()),
        QPoint(room.right() + 1 - w, room.bottom() + 1 - h),
        QPoint(room.left(), room.bottom() + 1 - h),
    };
    QPoint best;
    qint64 bestCover = -1;
    for (const QPoint& wish : wishes) {
        const QPoint at(clampInto(wish.x(), w, room.left(), room.width()),
                        clampInto(wish.y(), h, room.top(), room.height()));
        const qint64 cover = area(QRect(at, frame).intersected(main));
        // Strict less-than keeps the earlier candidate on a tie, and an overlap of 0 cannot be
        // beaten.
        if (bestCover < 0 || cover < bestCover) {
            best = at;
            bestCover = cover;
        }
    }
    return best;
}

} // namespace sorabako
