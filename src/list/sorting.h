#pragma once
// The two "？" buttons: `Command1` on the list's corner puts the list in order, `Command2` on the
// result grid's corner switches the win entries between oldest-first and newest-first.

namespace sorabako {

class Form1;

// `Command1` ("昇順に整列"): orders the five numbers of every filled row, then sorts the rows,
// empty rows first, and lays the list out again with its letters A..J.
void sortListCommand(Form1& form);

// `Command2` ("昇順・降順の切り換"): reverses the win entries of every result row. No direction is
// kept: a second click restores the order.
void toggleResultOrder(Form1& form);

} // namespace sorabako
