#include "analysis/drawsadded.h"

#include "analysis/ledger.h"
#include "analysis/wincheck.h"
#include "history/statistics.h"
#include "history/viewer.h"
#include "model/form1.h"

#include <algorithm>

namespace sorabako {

namespace {

// What the lines the player recorded as bought won in the draws after `before`: one line per
// such draw, or nothing when none was bought.
QString purchasesWon(const Form1& form, int before) {
    const Ledger ledger = readLedger(ledgerPath(form.startdir));
    if (!ledger.ok)
        return {};
    const int newest = form.maxn.value_or(0);
    // A history read for the first time: only its newest draw is news.
    const int from = before > 0 ? before + 1 : newest;
    QStringList won;
    for (const DrawBalance& b : settle(ledger, form.tdata))
        if (b.draw >= from && b.draw <= newest && b.drawn)
            won.append(wonText(b));
    // The newest few, where a long import added many.
    return won.mid(std::max<qsizetype>(0, won.size() - 3)).join(u'\n');
}

} // namespace

void afterDrawsAdded(Form1& form) {
    const int before = form.maxn.value_or(0);
    // The viewer's own reload shows the new draw; the statistics follow the new table.
    form.HScroll1.value = 1;
    scrollChanged(form);
    if (form.closeRequested)
        return;
    toukeimake(form);
    stmake(form);
    // Did the list on screen win the new draw: the results follow the history too.
    winRecheck(form);
    // Did the lines bought for it win.
    form.wonNote.caption = purchasesWon(form, before);
    form.wonNote.visible = !form.wonNote.caption.isEmpty();
}

} // namespace sorabako
