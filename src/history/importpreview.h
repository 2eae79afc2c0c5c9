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

// A draw's prize figures that contradict what tousenkin.txt holds for it, or another record of
// the same draw in the text.
struct PrizeConflict {
    ImportedPrize imported;
    PrizeRecord other;   // what the figures contradict
    bool inText = false; // another record of the text, not the file
    QStringList fields;  // "1等賞金", …
};

// What the prize results read would write to tousenkin.txt; only the draws whose numbers the
// history holds as the text gives them, or that OK adds, get their prizes.
struct PrizePreview {
    int read = 0;                     // draws read with prize figures
    std::vector<PrizeRecord> written; // what OK appends: the file's figures with the new ones
    int known = 0;                    // nothing new for tousenkin.txt
    std::vector<PrizeConflict> conflicting;
    int notWritten = 0; // of draws not in the history as the text gives them, nor added
    std::vector<UnreadLine> faults;
    QString fileError;  // tousenkin.txt cannot be read: nothing is written to it
    QString fileFaults; // its odd lines, named
    // Anything to say about prizes at all.
    bool any() const { return read > 0 || !faults.empty(); }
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
    PrizePreview prizes;

    // The lines that OK appends: "第1401回= 3, 7,13,22,30,15".
    QStringList appendLines() const;
};

// "第1401回" for one draw, "第1401回～第1402回" for more.
QString drawRange(int from, int to);

// `historyLines`: the history file's lines, the header first (empty for a missing file).
// `prizeFile`: tousenkin.txt as read (none: an empty one).
ImportPreview previewImport(const QStringList& historyLines, const ImportedText& text,
                            const PrizeFile* prizeFile = nullptr);

// "1等 10口 9,866,800円、2等 該当なし、…、販売実績額 175,436,400円": a record's known figures.
QString prizeFiguresText(const PrizeRecord& record);

// The preview in the user's words: the counts, then the draws that disagree, the missing
// numbers and the lines not understood (each list cut short after its first `listLimit` lines).
QString importReport(const ImportPreview& preview, int listLimit = 1000);

} // namespace sorabako
