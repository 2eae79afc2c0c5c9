#pragma once
// "回数ﾁｪｯｸ": judges every row of the list against every past draw and lists the wins in the
// result grid `MSFlexGrid1`, row by row: "12=3" is a third-tier win in draw 12.
//
// Result grid: row 0 holds the entry column numbers 1..E, column 0 the row letters A..J; the
// entries of a row stand from column 1 on, in increasing draw order, and the first empty cell
// ends them (the result sort and the export read rows this way).

#include "model/drawtable.h"
#include "model/rules.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace sorabako {

class Form1;
class GridModel;

// The mask of a combination text written the list's way (five canonical fields joined by ","),
// or nothing. A number written twice gives fewer than five bits.
std::optional<NumberMask> canonicalMask(const QString& s);

// E, the number of entry columns laid out for `maxn` draws: maxn / 10 + 10.
int entryColumns(int maxn);

// Checks rows A..J of the list; returns 0 when each is empty or a valid combination text, else
// the number (1..10) of the first bad row after saying so in an error box.
int listcheck(Form1& form);

// Clears the result grid and lays it out for the current `maxn`; shows it with its title.
void resultinit(Form1& form);

// Writes the wins of every list row against draws 1..maxn into the result grid. A row with
// more wins than entry columns widens the grid, so that no win is lost.
void winjudge(Form1& form);
// The same for the ten row texts `rows` in place of the list's.
void winjudge(Form1& form, const QStringList& rows);

// The one line that says which rows won what in draw `newest`: "第1400回: A 3等, D 4等", or
// "第1400回: 当選なし". Read from the result grid's entries.
QString newestDrawSummary(const GridModel& results, int newest);
// Marks the result grid's entries of draw `newest`, so that they stand out.
void markNewestWins(GridModel& results, int newest);

// The command: list check, reload, newest draw in `Label4`, results, highlight of the list's
// current row; the newest draw's wins stand out, and `Label5` names them.
void winCheckCommand(Form1& form);

// After a draw was added: when results are on screen, the check runs again with the list it
// judged, so that the new draw's wins show at once. Nothing when no results are shown.
void winRecheck(Form1& form);

} // namespace sorabako
