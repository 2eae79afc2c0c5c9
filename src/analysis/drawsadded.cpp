#include "analysis/drawsadded.h"

#include "analysis/wincheck.h"
#include "history/statistics.h"
#include "history/viewer.h"
#include "model/form1.h"

namespace sorabako {

void afterDrawsAdded(Form1& form) {
    // The viewer's own reload shows the new draw; the statistics follow the new table.
    form.HScroll1.value = 1;
    scrollChanged(form);
    if (form.closeRequested)
        return;
    toukeimake(form);
    stmake(form);
    // Did the list on screen win the new draw: the results follow the history too.
    winRecheck(form);
}

} // namespace sorabako
