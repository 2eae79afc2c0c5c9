/*
 * Breaks a caption into lines only at runs of blanks and paints it run by run. wrapAtBlanks
 * chooses the breaks, measuring words with the caller's advance function and blanks with fixed
 * widths. paintEvent places each word using those same widths, so the lines it draws match the
 * breaks that were chosen.
 */
#include "app/qt/wrappedlabel.h"

#include <QPainter>

#include <cmath>

namespace sorabako {

namespace {

// Only the ASCII space and U+3000 count as blanks. Tabs and line breaks stay inside words and are
// measured and drawn like any other character.
bool isBlank(QChar c) {
    return c == u' ' || c == QChar(0x3000);
}

qreal blankWidth(QChar c, qreal em) {
    return c == u' ' ? em / 2 : em;
}

// Calls `run` for each run of blanks or of other characters, in order.
template <typename Run> void forEachRun(const QString& text, Run run) {
    qsizetype start = 0;
    while (start < text.size()) {
        const bool blanks = isBlank(text.at(start));
        qsizetype end = start + 1;
        while (end < text.size() && isBlank(text.at(end)) == blanks)
            ++end;
        run(text.mid(start, end - start), blanks);
        start = end;
    }
}

} // namespace

QStringList wrapAtBlanks(const QString& text, qreal width, qreal em,
                         const std::function<qreal(const QString&)>& advance) {
    QStringList lines;
    QString line;
    qreal used = 0;
    bool hasWord = false;
    forEachRun(text, [&](const QString& run, bool blanks) {
        if (blanks) {
            line += run;
            for (const QChar c : run)
                used += blankWidth(c, em);
            return;
        }
        const qreal w = advance(run);
        // A break is made only once the line already holds a word, so a word wider than the box
        // still gets a line instead of being dropped. Blanks are never checked against the width.
        // For example, with width 100, em 10 and "aaa bb" (advances 60 and 50), used is 60 + 5 =
        // 65, and 65 + 50 > 100, so "aaa " ends the first line and "bb" starts the next at 50.
        if (hasWord && used + w > width) {
            lines << line;
            line.clear();
            used = 0;
        }
        line += run;
        used += w;
        hasWord = true;
    });
    if (!line.isEmpty())
        lines << line;
    return lines;
}

void WrappedLabel::paintEvent(QPaintEvent*) {
    const QFontMetricsF metrics(font());
    // The font's pixel size serves as the one character height used for full-width blanks, the
    // first baseline and the line step.
    const qreal em = QFontInfo(font()).pixelSize();
    const auto advance = [&metrics](const QString& run) { return metrics.horizontalAdvance(run); };
    const QRect box = contentsRect();
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setClipRect(box);
    // The baseline where a font of one character height puts it.
    qreal baseline = box.top() + std::round(em * 0.88);
    for (const QString& line : wrapAtBlanks(text(), box.width(), em, advance)) {
        qreal x = box.left();
        forEachRun(line, [&](const QString& run, bool blanks) {
            if (blanks) {
                for (const QChar c : run)
                    x += blankWidth(c, em);
                return;
            }
            painter.drawText(QPointF(x, baseline), run);
            x += advance(run);
        });
        // The step is rounded up to whole pixels; an em of 13 gives 14.3, so lines stand 15 pixels
        // apart.
        baseline += std::ceil(em * 1.1);
    }
}

} // namespace sorabako
