#pragma once
// "推奨ﾗﾝﾀﾞﾑ": each row takes a start number that often began past draws, the means of the
// second to fifth numbers of those draws, and then one to three of those four replaced by
// random numbers above the start number.

#include "makers/blocks.h"
#include "model/drawtable.h"

#include <QString>

#include <array>
#include <vector>

namespace sorabako {

class Form1;
class Platform;

void recommendedRandomCommand(Form1& form);

enum class StartChoice { TopTen = 1, AnyOfFifteen = 2 };

QString startChoiceQuestion();

// The past draws that began with one number: how many, and the sums of their fields 2..5.
struct StartHistory {
    int draws = 0;
    std::array<long long, 4> sums{};
};
// Indexed by the start number 1..31 (0 collects records whose first field reads 0).
using StartHistories = std::array<StartHistory, 32>;
StartHistories startHistories(const DrawTable& table, int maxn);

// s and the four means taken to whole numbers: up only from a fraction of 0.6
// (floor(S/n + 0.4), worked out in integers). Needs history.draws > 0.
Five myosoMeans(int s, const StartHistory& history);

// One to three of places 2..5 replaced by `pick31` numbers above place 1 and new to the row.
// Place 1 must leave five numbers above it (26 or less), so a free number always exists.
void replaceSome(Platform& platform, Five& numbers);

// The start numbers the maker can use, best rank first: those that began a past draw (so they
// have means) and leave room above them for a replacement (26 or less; 27 began only
// 27,28,29,30,31, whose means fill every place above it). A start number that cannot be used
// gives its place to the next rank.
std::vector<int> usableStarts(const Form1& form, const StartHistories& histories);
// How many different numbers from 1 to 26 began a past draw: the maker needs ten.
int startVariety(const StartHistories& histories);

// The core `myosomk`: fills and sorts rows A..J; false when fewer than ten start numbers can
// be used.
bool myosomk(Form1& form, StartChoice mode);

} // namespace sorabako
