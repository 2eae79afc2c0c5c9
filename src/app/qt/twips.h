#pragma once
// Places and sizes are kept in twips (1/1440 inch), as the window was laid out; the widgets need
// pixels of the screen they are on.

#include <QRect>

class QWidget;

namespace sorabako {

// px = twips * dpi / 1440, rounded: 15 twips a pixel at 96 DPI.
int twipsToPixels(int twips, int dpi);

// A rectangle given in twips as left, top, width and height. The edges are converted, not the
// width, so that neighbours that touch in twips touch in pixels too.
QRect twipsRect(int left, int top, int width, int height, int dpiX, int dpiY);

// Puts `widget` at the place given in twips, relative to its parent, at the widget's own DPI.
void placeInTwips(QWidget* widget, int left, int top, int width, int height);

} // namespace sorabako
