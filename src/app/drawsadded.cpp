#include "app/drawsadded.h"

#include "history/statistics.h"
#include "history/viewer.h"
#include "model/form1.h"
#include "purchases/ledger.h"
#include "wincheck/wincheck.h"

#include <algorithm>

namespace sorabako {

namespace {

// What the lines the player recorded as bought won in the draws after `before`, or nothing when
// none was bought.
QString purchasesWon(const Form1& form, int before) {
    const Ledger ledger = readLedger(ledgerPath(form.startdir));
    if (!ledger.ok)
        return {};
    const int newest = form.maxn.value_or(0);
    // A history read for the first time: only its newest draw is news.
    const int from = before > 0 ? before + 1 : newest;
    // The prizes an import brought in with the draws pay as they do in 収支.
    const PrizeFile prizes = readPrizeFile(prizeFilePath(form.startdir));
    std::vector<DrawBalance> settled;
    for (const DrawBalance& b : settle(ledger, form.tdata, prizes.ok ? &prizes : nullptr))
        if (b.draw >= from && b.draw <= newest && b.drawn)
            settled.push_back(b);
    return wonNoteText(settled, kWonNoteLines);
}

} // namespace

QString wonNoteText(std::vector<DrawBalance> settled, int room) {
    if (settled.empty() || room < 1)
        return {};
    QStringList lines;
    if (static_cast<int>(settled.size()) <= room) {
        for (const DrawBalance& b : settled)
            lines.append(wonText(b));
        return lines.join(u'\n');
    }
    // More than fit: the best wins, a win of a higher tier first, then the larger amount, then
    // the newer draw; the rest counted.
    const auto best = [](const DrawBalance& b) {
        for (int t = 1; t <= kTiers; ++t)
            if (b.wins[static_cast<size_t>(t)] > 0)
                return t;
        return kTiers + 1;
    };
    std::stable_sort(settled.begin(), settled.end(),
                     [&](const DrawBalance& a, const DrawBalance& b) {
                         if (best(a) != best(b))
                             return best(a) < best(b);
                         if (a.prize != b.prize)
                             return a.prize > b.prize;
                         return a.draw > b.draw;
                     });
    const auto shown = static_cast<size_t>(room - 1);
    for (size_t i = 0; i < shown; ++i)
        lines.append(wonText(settled[i]));
    lines.append(
        QStringLiteral("ほか %1 回 (収支 Ctrl+L にすべてあります)").arg(settled.size() - shown));
    return lines.join(u'\n');
}

QString wordsKeptWhole(const QString& text) {
    static constexpr QChar kWordJoiner(0x2060);
    QString out;
    out.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i > 0 && !text[i - 1].isSpace() && !text[i].isSpace())
            out += kWordJoiner;
        out += text[i];
    }
    return out;
}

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
