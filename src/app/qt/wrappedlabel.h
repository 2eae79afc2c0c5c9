#pragma once
// A caption that wraps inside its box the way the dialogs were laid out: the runs of blanks in
// the text decide where its lines break. The installed Japanese fonts have narrower blanks and
// taller lines than the fonts the boxes were sized for, so a blank is drawn half a character
// wide, a full-width blank a whole one, and the lines stand one character height apart.

#include <QLabel>

#include <functional>

namespace sorabako {

// The lines of `text` in a box `width` wide, broken only where blanks stand (a word wider than
// the box gets a line of its own). Blanks at a break stay at the end of the line before it.
// `advance` gives the width of a run of characters without blanks.
QStringList wrapAtBlanks(const QString& text, qreal width, qreal em,
                         const std::function<qreal(const QString&)>& advance);

class WrappedLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace sorabako
