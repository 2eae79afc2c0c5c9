#pragma once
// Mouse buttons and modifier keys in the classic event codes the commands receive.

#include <Qt>

namespace sorabako {

// 1 left, 2 right, 4 middle, 0 any other.
inline int mouseButtonCode(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

// 1 Shift, 2 Ctrl, 4 Alt, added together.
inline int shiftCode(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

} // namespace sorabako
