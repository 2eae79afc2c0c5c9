#pragma once
// One new draw as the user enters it, and the line it becomes at the end of the history file.
// The line takes the form the file's own lines have ("第1401回= 3, 7,13,22,30,15": the prefix,
// "=" and six two-character fields), since the loader, the statistics and the win check read
// records by character position. Writing it is historystore.h's.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace sorabako {

// The draw as picked or typed: the main numbers in the order they came, then the bonus.
struct DrawEntry {
    std::vector<int> main;
    std::optional<int> bonus;
};

// What the user typed ("3,7,13,22,30,15"; blanks, "、" and full-width digits are taken too):
// the first five numbers are the main ones, a sixth the bonus. A text that is not numbers and
// separators gives `problem`.
struct ParsedDraw {
    DrawEntry entry;
    QString problem;
};
ParsedDraw parseDrawText(const QString& text);

// A draw's own rules, the one check behind a typed draw, an imported one and a line of the
// history: every number within 1～31 (the main ones first), no main number twice (the smallest
// such is named), no bonus among the main numbers. The first fault's text, or the empty text.
// Lists still being picked are checked as far as they go.
QString drawNumbersFault(const std::vector<int>& main, std::optional<int> bonus);

// Why the entry is not yet a draw to write, or the empty text when it is: five different numbers
// 1..31 and a bonus 1..31 that is not one of them. An entry still being picked gets what to do
// next ("本数字をあと3個…").
QString drawProblem(const DrawEntry& entry);
bool isCompleteDraw(const DrawEntry& entry);

// The entry as typed text, main numbers ascending: "3,7,13,22,30,15"; the bonus only once the
// five are there, so that the text reads back as the same draw.
QString drawEntryText(const DrawEntry& entry);
// The record: " 3, 7,13,22,30,15"; the main numbers ascending. For a complete entry.
QString drawRecordText(const DrawEntry& entry);
// The whole line: "第1401回= 3, 7,13,22,30,15".
QString drawLineText(int drawNumber, const DrawEntry& entry);

} // namespace sorabako
