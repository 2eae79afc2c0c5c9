#pragma once
// After draws were added to the history (当選番号の追加, 当選番号の取り込み): what the window
// brings up to date once the dialog reports them added.

namespace sorabako {

class Form1;

// The viewer shows the newest draw, the statistics are built again and results of the win check
// on screen are checked again, with the list they judged.
void afterDrawsAdded(Form1& form);

} // namespace sorabako
