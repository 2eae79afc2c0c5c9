#include "list/listedit.h"

#include "app/form1.h"

#include <algorithm>
#include <optional>

namespace sorabako {

namespace {

constexpr int kFirstRow = 1;
constexpr int kLastRow = 10;
constexpr int kTextCol = 1;

const QString kCrLf = QStringLiteral("\r\n");

// A pasted line made to start where a combination text starts: one number field before the
// first comma, with the blank a one-digit number gets. Without a comma: nothing.
std::optional<QString> adjustedLine(const QString& line) {
    const qsizetype comma = line.indexOf(u',');
    if (comma < 0)
        return std::nullopt;
    if (comma >= 2)
        return line.mid(comma - 2);
    if (comma == 1)
        return QStringLiteral(" ") + line;
    const QString rest = line.mid(1);
    return rest.indexOf(u',') == 1 ? QStringLiteral(" ") + rest : rest;
}

} // namespace

void listKeyPress(Form1& form, QChar key) {
    GridModel& list = form.MSFlexGrid2;
    list.setFillStyle(FillStyle::Single);
    QString text = list.currentText();
    if (key.unicode() == 8) {
        if (text.isEmpty())
            return;
        // A character outside the BMP is one key press, so it goes as a whole.
        const bool pair = text.size() >= 2 && text.back().isLowSurrogate() &&
                          text.at(text.size() - 2).isHighSurrogate();
        text.chop(pair ? 2 : 1);
    } else {
        text += key;
    }
    list.setCurrentText(text);
}

void listMouseDown(Form1& form) {
    GridModel& results = form.MSFlexGrid1;
    if (!results.visible())
        return;
    results.setRow(form.MSFlexGrid2.row());
    results.setCol(1);
    // The win check may have widened the grid beyond E, so the row runs to the last column.
    results.setColSel(results.cols() - 1);
}

void listCopy(Form1& form) {
    QString text = form.MSFlexGrid2.clip();
    text.replace(u'\r', kCrLf);
    text += kCrLf;
    form.cbdata = text;
    form.platform().setClipboardText(text);
}

void listPaste(Form1& form) {
    GridModel& list = form.MSFlexGrid2;
    QString rest = form.platform().clipboardText();
    if (rest.startsWith(kCrLf))
        rest.remove(0, 1); // the LF stays with the first line
    const QString blankLine = kCrLf + kCrLf;
    for (qsizetype at = rest.indexOf(blankLine); at >= 0; at = rest.indexOf(blankLine, at))
        rest.replace(at, blankLine.size(), kCrLf);
    if (rest.startsWith(u','))
        rest.remove(0, 1);

    // Row 0 is the header: a comma-less line in row A steps back to it and on again.
    auto filled = [&list](int r) { return r < kFirstRow || !list.text(r, kTextCol).isEmpty(); };
    int r = std::max(list.row(), kFirstRow);
    while (r <= kLastRow) {
        const qsizetype cr = rest.indexOf(u'\r');
        if (cr < 0) {
            // The last line, without a line end: written only when it has a comma.
            if (const auto line = adjustedLine(rest))
                list.setText(r, kTextCol, *line);
            return;
        }
        if (cr == 0) {
            // A CR left at the front (a lone CR before it): an empty line, skipped with the
            // character after it like any other line end.
            rest.remove(0, 2);
            continue;
        }
        const QString line = rest.left(cr);
        rest.remove(0, cr + 2); // the line, its CR and the LF taken to follow it
        if (const auto adjusted = adjustedLine(line)) {
            list.setText(r, kTextCol, *adjusted);
        } else {
            list.setText(r, kTextCol, line);
            --r;
        }
        if (r <= kLastRow && filled(r))
            ++r;
    }
}

void listDelete(Form1& form) {
    GridModel& list = form.MSFlexGrid2;
    const int top = std::max(std::min(list.row(), list.rowSel()), kFirstRow);
    const int bottom = std::min(std::max(list.row(), list.rowSel()), kLastRow);
    for (int r = top; r <= bottom; ++r)
        list.setText(r, kTextCol, QString());
}

} // namespace sorabako
