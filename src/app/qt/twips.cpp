/*
 * Converts twips to pixels at a given DPI and sets widget geometry from twip coordinates, rounding
 * each edge rather than each size.
 */
#include "app/qt/twips.h"

#include <QWidget>

#include <cmath>

namespace sorabako {

int twipsToPixels(int twips, int dpi) {
    return static_cast<int>(std::lround(static_cast<double>(twips) * dpi / 1440.0));
}

QRect twipsRect(int left, int top, int width, int height, int dpiX, int dpiY) {
    const int x = twipsToPixels(left, dpiX);
    const int y = twipsToPixels(top, dpiY);
    // At 96 DPI, left 10 and width 20 give x 1 (0.67 rounded) and right 2, so width 1.
    const int right = twipsToPixels(left + width, dpiX);
    const int bottom = twipsToPixels(top + height, dpiY);
    return QRect(x, y, right - x, bottom - y);
}

void placeInTwips(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(
        twipsRect(left, top, width, height, widget->logicalDpiX(), widget->logicalDpiY()));
}

} // namespace sorabako
