#include "history/adddraw.h"

#include "history/appendoutcome.h"
#include "history/historycheck.h"
#include "history/loader.h"
#include "model/fields.h"
#include "model/form1.h"
#include "model/sheetlayout.h"

#include <algorithm>

namespace sorabako {

namespace {

bool picked(const std::vector<int>& numbers, int n) {
    return std::find(numbers.begin(), numbers.end(), n) != numbers.end();
}

void showSheet(AddDrawModel& dialog) {
    for (int c = 0; c < kSheetCols; ++c) {
        dialog.sheet.setColWidth(c, kSheetColumnWidth);
        dialog.sheet.setColAlignment(c, CellAlign::Center);
        for (int r = 0; r < kSheetRows; ++r) {
            const int n = sheetNumber(r, c);
            QString text = n > 0 ? numberField(n) : kNoNumber;
            if (n > 0 && picked(dialog.entry.main, n))
                text = kPickedMain;
            else if (n > 0 && dialog.entry.bonus == n)
                text = kPickedBonus;
            if (dialog.sheet.text(r, c) != text)
                dialog.sheet.setText(r, c, text);
        }
    }
}

// The draw number and what the dialog says about the file, from the file as it is now.
void takeFile(AddDrawModel& dialog, const HistoryFile& file) {
    dialog.drawNumber = file.nextDraw();
    dialog.historyBytes = file.bytes;
    if (file.nextDraw() == 1 && file.droppedBlankLines() == static_cast<int>(file.lines.size()))
        dialog.note = kNewHistoryNote;
    else if (file.droppedBlankLines() > 0)
        dialog.note = QStringLiteral("最後の空行(%1行)を消して、その後に追加します")
                          .arg(file.droppedBlankLines());
    else
        dialog.note.clear();
    // A line that is no draw still takes a number: the player should know before adding.
    const QString faults = historyFaultsNote(faultyDrawLines(file.lines));
    if (!faults.isEmpty())
        dialog.note = dialog.note.isEmpty() ? faults : dialog.note + QStringLiteral("。") + faults;
}

// A typed number longer than this is shown cut, with "…" to say so.
constexpr qsizetype kShownNumberLength = 8;

// The first typed number outside 1..31, as typed ("032", "９９"): the message names what the
// user sees in the box, not a value the parser clamped.
std::optional<QString> typedOutOfRange(const QString& text) {
    qsizetype i = 0;
    while (i < text.size()) {
        if (!text.at(i).isDigit()) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        int value = 0;
        for (; i < text.size() && text.at(i).isDigit(); ++i)
            value = std::min(value * 10 + text.at(i).digitValue(), 100); // 100: out of range
        if (value < 1 || value > 31) {
            const QString typed = text.mid(start, i - start);
            return typed.size() > kShownNumberLength
                       ? typed.left(kShownNumberLength) + QStringLiteral("…")
                       : typed;
        }
    }
    return std::nullopt;
}

} // namespace

QString AddDrawModel::status() const {
    if (!typedProblem.isEmpty())
        return typedProblem;
    const QString problem = drawProblem(entry);
    return problem.isEmpty() ? QStringLiteral("OK で追加します") : problem;
}

QString AddDrawModel::preview() const {
    return okEnabled() ? drawLineText(drawNumber, entry) : QString();
}

bool AddDrawModel::okEnabled() const {
    return visible && typedProblem.isEmpty() && isCompleteDraw(entry);
}

std::optional<AddDrawModel> openAddDraw(Form1& form) {
    const HistoryFile file = readHistoryFile(historyPath(form.startdir));
    if (!file.ok) {
        // Not stored in `msg`: the other commands read the history on their own terms.
        form.platform().messageBox(file.error);
        return std::nullopt;
    }
    AddDrawModel dialog;
    takeFile(dialog, file);
    showSheet(dialog);
    return dialog;
}

void addDrawSheetClick(AddDrawModel& dialog, int row, int col) {
    const int n = sheetNumber(row, col);
    if (n == 0)
        return;
    DrawEntry& entry = dialog.entry;
    if (picked(entry.main, n))
        entry.main.erase(std::find(entry.main.begin(), entry.main.end(), n));
    else if (entry.bonus == n)
        entry.bonus.reset();
    else if (entry.main.size() < 5)
        entry.main.push_back(n);
    else if (!entry.bonus)
        entry.bonus = n;
    else
        return; // all six picked: a number comes back first
    dialog.typed = drawEntryText(entry);
    dialog.typedProblem.clear();
    showSheet(dialog);
}

void addDrawTyped(AddDrawModel& dialog, const QString& text) {
    dialog.typed = text;
    const ParsedDraw parsed = parseDrawText(text);
    dialog.typedProblem = parsed.problem;
    if (parsed.problem.isEmpty()) {
        dialog.entry = parsed.entry;
        if (const std::optional<QString> typed = typedOutOfRange(text))
            dialog.typedProblem = QStringLiteral("1～31の数字にして下さい(%1)").arg(*typed);
    }
    showSheet(dialog);
}

void addDrawOk(Form1& form, AddDrawModel& dialog) {
    if (!dialog.okEnabled())
        return;
    const AppendOutcome outcome =
        appendDrawLines(form, {drawLineText(dialog.drawNumber, dialog.entry)}, dialog.historyBytes);
    if (outcome.reread) {
        if (!outcome.reread->ok)
            return;
        // The line must follow the file's new last draw: number it again and let the user see.
        takeFile(dialog, *outcome.reread);
        dialog.note = QStringLiteral("atarimgrp.txt ﾌｧｲﾙが変わりました。第%1回として追加します")
                          .arg(dialog.drawNumber);
        form.platform().messageBox(dialog.note);
        return;
    }
    if (outcome.added)
        dialog.visible = false;
}

} // namespace sorabako
