#pragma once
// "当選番号の取り込み", the deciding half: what the draws read from a result table would do to
// the history, worked out before anything is written. A draw's number is its line in the
// history, so only the draws that follow the history's last one without a gap are added; the
// others are compared with the history's lines, and everything left out is named.

#include "history/importdraws.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace sorabako {

struct DrawDisagreement {
    int number = 0;
    QString historyRecord; // the history's line for that draw, after its "=", as it stands
    ImportedDraw imported;
};

// Draw numbers from..to (inclusive) that the text lacks.
struct DrawGap {
    int from = 0;
    int to = 0;
    friend bool operator==(const DrawGap&, const DrawGap&) = default;
};

// Every draw read lands in exactly one of added, agreeing, disagreeing, repeated, conflicting
// and notAdded, so their counts add up to `read`.
struct ImportPreview {
    int historyDraws = 0;            // the history's last draw number (0: missing or empty)
    int historyFaultyLines = 0;      // history lines that are not well-formed draws
    int read = 0;                    // draws understood in the text
    std::vector<ImportedDraw> added; // the new draws, historyDraws + 1 on, in order
    int agreeing = 0;                // already in the history, with the same numbers
    std::vector<DrawDisagreement> disagreeing; // in the history with other numbers
    int repeated = 0;                          // a draw the text gives again with the same numbers
    std::vector<ImportedDraw> conflicting;     // every line of a number the text gives differently
    std::vector<DrawGap> missing;   // after the history's last draw, up to the text's highest
    int notAdded = 0;               // new draws after a missing or conflicting number
    bool blockedByConflict = false; // notAdded follow a conflicting number, not a missing one
    std::vector<UnreadLine> unread;
    QString layout; // what the text's lines were taken as

    // The lines that OK appends: "第1401回= 3, 7,13,22,30,15".
    QStringList appendLines() const;
};

// "第1401回" for one draw, "第1401回～第1402回" for more.
QString drawRange(int from, int to);

// `historyLines`: the history file's lines, the header first (empty for a missing file).
ImportPreview previewImport(const QStringList& historyLines, const ImportedText& text);

// The preview in the user's words: the counts, then the draws that disagree, the missing
// numbers and the lines not understood (each list cut short after its first `listLimit` lines).
QString importReport(const ImportPreview& preview, int listLimit = 1000);

} // namespace sorabako
