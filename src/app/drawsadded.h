#pragma once
// After draws were added to the history (当選番号の追加, 当選番号の取り込み): what the window
// brings up to date once the dialog reports them added.

#include "purchases/ledger.h"

#include <QString>

#include <vector>

namespace sorabako {

class Form1;

// The lines the note under the viewer has room for.
constexpr int kWonNoteLines = 3;

// What the purchases won in the draws just settled (ascending), a line a draw: all of them when
// they fit in `room` lines, else the best wins (the highest tier first) and 「ほか N 回」 for the
// rest, so that no win is ever hidden behind lesser ones.
QString wonNoteText(std::vector<DrawBalance> settled, int room);

// The note as the window shows it: a word joiner between every two characters of a word, so
// that a line wraps only at a space, never inside 「1口」 or 「151,000円(目安)」.
QString wordsKeptWhole(const QString& text);

// The viewer shows the newest draw, the statistics are built again and results of the win check
// on screen are checked again, with the list they judged.
void afterDrawsAdded(Form1& form);

} // namespace sorabako
