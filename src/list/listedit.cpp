#include "list/listedit.h"

#include "model/form1.h"
#include "platform/textfile.h"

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
std::optional<QString> adjustedLine(QString line) {
    // Cut where the line stands: a pasted line of many megabytes is not copied again.
    const qsizetype comma = line.indexOf(u',');
    if (comma < 0)
        return std::nullopt;
    if (comma >= 2)
        return line.remove(0, comma - 2);
    if (comma == 1)
        return line.prepend(u' ');
    line.remove(0, 1);
    return line.indexOf(u',') == 1 ? line.prepend(u' ') : line;
}

} // namespace

void listKeyPress(Form1& form, QChar key) {
    GridModel& list = form.MSFlexGrid2;
    list.setFillStyle(FillStyle::Single);
    if (key == u'\r' || key == u'\n') {
        // As in a spreadsheet: the next row, and J stays J.
        list.setRow(std::clamp(list.row() + 1, kFirstRow, kLastRow));
        return;
    }
    QString text = list.currentText();
    if (key.unicode() == 8) {
        if (text.isEmpty())
            return;
        // A character outside the BMP is one key press, so it goes as a whole.
        const bool pair = text.size() >= 2 && text.back().isLowSurrogate() &&
                          text.at(text.size() - 2).isHighSurrogate();
        text.chop(pair ? 2 : 1);
    } else if (key.category() == QChar::Other_Control) {
        // Escape, Delete, Tab, Ctrl+letter: keys pressed to dismiss or to move, never data. A
        // row is a line of a data file, and such a character in it spoils the row for the win
        // check, the ledger and the saved file.
        return;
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
    // The selection as the grid's clip has it (cells joined by tabs, rows by CR), but with every
    // CR (between rows, and any typed into a cell) made CR LF and one ending the text: written
    // straight from the cells into one string, sized first (a tab or a line end after each cell).
    const GridModel& list = form.MSFlexGrid2;
    qsizetype size = 0;
    list.forEachSelected([&size](const QString& cell, int, int) {
        size += cell.size() + cell.count(u'\r') + kCrLf.size();
    });
    QString text;
    text.reserve(size);
    int lastRow = -1;
    list.forEachSelected([&](const QString& cell, int row, int) {
        if (lastRow >= 0) {
            if (row != lastRow)
                text += kCrLf;
            else
                text += u'\t';
        }
        lastRow = row;
        for (qsizetype from = 0;;) {
            const qsizetype cr = cell.indexOf(u'\r', from);
            text += QStringView(cell).sliced(from, (cr < 0 ? cell.size() : cr) - from);
            if (cr < 0)
                break;
            text += kCrLf;
            from = cr + 1;
        }
    });
    text += kCrLf;
    form.cbdata = text;
    form.platform().setClipboardText(text);
}

namespace {

// Step by step as the paste reads the clipboard, but in one pass: a run of blank lines (CR LF
// repeated) becomes one line end.
QString withoutBlankLines(const QString& text) {
    if (!text.contains(QStringLiteral("\r\n\r\n")))
        return text; // nothing to close up: shared, not copied
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (text.at(i) == u'\r' && i + 1 < n && text.at(i + 1) == u'\n') {
            if (!out.endsWith(kCrLf))
                out += kCrLf;
            ++i;
        } else {
            out += text.at(i);
        }
    }
    return out;
}

// A row is one line of a data file, so what is left of a line end never goes into it.
QString withoutLineBreaks(QStringView line) {
    QString out = line.toString();
    out.remove(u'\r');
    out.remove(u'\n');
    return out;
}

} // namespace

void listPaste(Form1& form) {
    GridModel& list = form.MSFlexGrid2;
    // Other programs here end lines with LF; every line end counts alike.
    QString text = toCrLf(form.platform().clipboardText());
    if (text.startsWith(kCrLf))
        text.remove(0, 1); // the LF stays with the first line
    text = withoutBlankLines(text);
    qsizetype at = text.startsWith(u',') ? 1 : 0;
    const QStringView all(text);

    // Row 0 is the header: a comma-less line in row A steps back to it and on again.
    auto filled = [&list](int r) { return r < kFirstRow || !list.text(r, kTextCol).isEmpty(); };
    int r = std::max(list.row(), kFirstRow);
    while (r <= kLastRow) {
        const qsizetype cr = text.indexOf(u'\r', at);
        if (cr < 0) {
            // The last line, without a line end: written only when it has a comma.
            if (const auto line = adjustedLine(withoutLineBreaks(all.sliced(at))))
                list.setText(r, kTextCol, *line);
            return;
        }
        if (cr == at) {
            // A CR at the front: an empty line, skipped with the LF after it.
            at += 2;
            continue;
        }
        const QString line = withoutLineBreaks(all.sliced(at, cr - at));
        at = cr + 2; // the line, its CR and its LF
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
