#pragma once
// "強ランダム１" and "強ランダム２": ten combinations drawn freely from 1..31, each with three or
// more hits on the three latest draws and a past-win count within the limits; ten different
// smallest numbers, at most two numbers shared between rows.

#include "makers/limits.h"

namespace sorabako {

class Form1;

void strongRandom1Command(Form1& form);
void strongRandom2Command(Form1& form);

// The core: fills and sorts rows A..J; false when no list meets the rules.
bool strongmk(Form1& form, const WinLimits& limits);

} // namespace sorabako
