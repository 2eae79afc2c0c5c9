#include "wincheck/wincheck.h"

#include "history/historycheck.h"
#include "history/loader.h"
#include "history/statistics.h"
#include "history/viewer.h"
#include "model/bitkernel.h"
#include "model/fields.h"
#include "model/form1.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <vector>

namespace sorabako {

namespace {

constexpr int kListRows = 10;
constexpr int kLetterWidth = 340; // twips
constexpr int kEntryWidth = 840;

struct ListRow {
    QString text;
    std::optional<NumberMask> mask;
};

// The prize tier of a list row in a draw, 0 for no win.
int tierOf(const ListRow& row, const DrawRow& draw) {
    int hits = 0;
    if (row.mask && draw.mainWellFormed) {
        hits = std::popcount(*row.mask & draw.main);
    } else {
        for (int k = 1; k <= 5; ++k)
            if (fieldOccurs(field(draw.record, k), row.text))
                ++hits;
    }
    if (hits != 4)
        return prizeTier(hits, false);
    const bool bonus = row.mask && draw.wellFormed
                           ? (*row.mask >> draw.bonus & 1u) != 0
                           : fieldOccurs(QStringView(draw.record).right(2), row.text);
    return prizeTier(4, bonus);
}

// The draws 1..last whose five share three or more numbers with `mask` (and those whose five
// are not well formed, mains 0, which the caller judges by their text), in order.
void sharingThreeOrMore(NumberMask mask, const std::vector<NumberMask>& mains, int last,
                        std::vector<int>& out) {
    last = std::min(last, static_cast<int>(mains.size()) - 1);
    if (last < 1)
        return;
    const size_t from = out.size();
    sharingAtLeast(mask, mains.data() + 1, last, 3, out); // mains[0] is the header's
    for (size_t i = from; i < out.size(); ++i)
        ++out[i];
}

// "m=t", built in one allocation.
QString winEntry(int m, int tier) {
    char16_t buffer[16];
    int at = 16;
    buffer[--at] = static_cast<char16_t>(u'0' + tier);
    buffer[--at] = u'=';
    do {
        buffer[--at] = static_cast<char16_t>(u'0' + m % 10);
        m /= 10;
    } while (m > 0);
    return QStringView(buffer + at, 16 - at).toString();
}

// The column headings "1", "2", …: made once and shared by every check, since a long history
// has ten thousand of them and each check lays them out afresh.
const QString& headingText(int j) {
    static std::vector<QString> texts;
    while (static_cast<int>(texts.size()) <= j)
        texts.push_back(QString::number(texts.size()));
    return texts[static_cast<size_t>(j)];
}

// Sizes the grid to `entries` entry columns and lays out columns `from`..entries.
void layOutEntryColumns(GridModel& grid, int from, int entries) {
    grid.setCols(entries + 1);
    for (int j = from; j <= entries; ++j) {
        grid.setColWidth(j, kEntryWidth);
        grid.setText(0, j, headingText(j));
    }
}

bool isBadRow(QStringView s) {
    if (s.isEmpty())
        return false;
    if (s.size() != 14)
        return true;
    // A well-formed text has its commas at 3, 6, 9 and 12: the searches from 1, 4, 7 and 10
    // find one, those from 13 and 16 do not.
    int found = 0;
    for (const int from : {1, 4, 7, 10, 13, 16})
        if (from - 1 < s.size() && s.indexOf(u',', from - 1) >= 0)
            ++found;
    if (found != 4)
        return true;
    for (int k = 1; k <= 5; ++k) {
        const QStringView f = s.mid(3 * k - 3, 2);
        const int value = fieldValue(f);
        if (value < 1 || value > 31)
            return true;
        // A repeat always stands after the first occurrence, so the last field needs no test.
        if (k <= 4 && s.indexOf(f, 3 * k) >= 0)
            return true;
    }
    return false;
}

// The draw number of a win entry "m=t", 0 for any other text.
int entryDraw(const QString& entry) {
    const qsizetype eq = entry.indexOf(u'=');
    return eq > 0 ? entry.left(eq).toInt() : 0;
}

QStringList listRows(const Form1& form) {
    QStringList rows;
    for (int r = 1; r <= kListRows; ++r)
        rows.append(form.MSFlexGrid2.text(r, 1));
    return rows;
}

// The lines no draw can give, named once after the results that leave them out.
QString impossibleDrawsNote(const Form1& form) {
    const std::vector<int> draws = impossibleDraws(form.tdata, lastDrawRow(form));
    if (draws.empty())
        return {};
    return QStringLiteral("当選番号ﾌｧｲﾙに、当選番号としてありえない行があります。"
                          "その回は当選を調べていません。\n") +
           unreadDrawItems(form.tdata, draws).join(u'\n') +
           QStringLiteral("\n当選番号の点検 (Ctrl+E) で確かめて下さい。");
}

// The check itself, from the reload on, for rows that passed the list check. `currentRow` is
// the row whose entries stand highlighted.
void runWinCheck(Form1& form, const QStringList& rows, int currentRow) {
    form.MSFlexGrid1.clear();
    form.Label5.visible = false; // it speaks of the entries just cleared
    const bool loaded = readtdata(form);
    // Without a loaded table there is no newest draw; the label keeps what it showed.
    if (form.maxn && *form.maxn >= 0 && *form.maxn < form.tdata.rowCount())
        form.Label4.caption = drawLabelText(*form.maxn, form.tdata.record(*form.maxn));
    if (!loaded || form.msg.isOne())
        return;

    form.viewreset();
    resultinit(form);
    form.platform().setBusy(true);
    winjudge(form, rows);
    form.checkedList = rows;
    GridModel& grid = form.MSFlexGrid1;
    grid.setRow(currentRow);
    grid.setCol(1);
    grid.setColSel(grid.cols() - 1);
    grid.setFontSize(lastDrawRow(form) > 9999 ? 10.0 : 12.0);
    form.Command2Visible = true;
    // The question after every draw: did the list win this time.
    const int newest = lastDrawRow(form);
    if (newest >= 1) {
        markNewestWins(grid, newest);
        form.Label5.caption = newestDrawSummary(grid, newest);
        form.Label5.visible = true;
    }
    form.platform().setBusy(false);
    if (const QString note = impossibleDrawsNote(form); !note.isEmpty())
        form.platform().messageBox(note, MsgButtons::Ok, MsgIcon::Error);
}

} // namespace

// The mask of a combination text in canonical form (five canonical fields joined by ","). For
// such a text a two-character field without a comma occurs in it exactly when its number is in
// the mask, so whole draws can be judged with bit operations.
std::optional<NumberMask> canonicalMask(const QString& s) {
    if (s.size() != 14)
        return std::nullopt;
    NumberMask mask = 0;
    for (int k = 0; k < 5; ++k) {
        const int at = 3 * k;
        if (k > 0 && s.at(at - 1) != u',')
            return std::nullopt;
        const int n = canonicalFieldNumber(s.at(at), s.at(at + 1));
        if (n == 0)
            return std::nullopt;
        mask |= NumberMask{1} << n;
    }
    return mask;
}

int entryColumns(int maxn) {
    return std::max(maxn, 0) / 10 + 10;
}

int listcheck(Form1& form) {
    for (int r = 1; r <= kListRows; ++r) {
        if (!isBadRow(form.MSFlexGrid2.text(r, 1)))
            continue;
        // Not stored in `msg`: a typing error must not put the program into error mode.
        form.platform().messageBox(QStringLiteral(" データ ") + QChar(64 + r) +
                                       QStringLiteral(" に、入力ミスがあります。"),
                                   MsgButtons::Ok, MsgIcon::Error);
        return r;
    }
    return 0;
}

void resultinit(Form1& form) {
    GridModel& grid = form.MSFlexGrid1;
    grid.clear();
    layOutEntryColumns(grid, 1, entryColumns(lastDrawRow(form)));
    grid.setColWidth(0, kLetterWidth);
    grid.setColAlignment(0, CellAlign::Center);
    for (int r = 1; r <= kListRows; ++r)
        grid.setText(r, 0, QString(QChar(64 + r)));
    form.Label1.visible = true;
    grid.setVisible(true);
}

void winjudge(Form1& form) {
    winjudge(form, listRows(form));
}

void winjudge(Form1& form, const QStringList& texts) {
    std::array<ListRow, kListRows> rows;
    for (int r = 0; r < kListRows; ++r) {
        rows[static_cast<size_t>(r)].text = texts.value(r);
        rows[static_cast<size_t>(r)].mask = canonicalMask(rows[static_cast<size_t>(r)].text);
    }

    // Row by row over the draws' five numbers side by side: a combination wins only where it
    // shares three or more of them, so most draws are one AND and one bit count; the few that
    // do (and draws whose five are not well formed) are judged in full.
    const int last = lastDrawRow(form);
    const std::vector<NumberMask>& mains = form.tdata.mains();
    std::array<std::vector<std::pair<int, int>>, kListRows> wins; // (draw, tier)
    std::vector<int> candidates;
    for (int r = 0; r < kListRows; ++r) {
        const ListRow& row = rows[static_cast<size_t>(r)];
        if (row.text.isEmpty())
            continue; // an empty row never wins
        auto& won = wins[static_cast<size_t>(r)];
        if (!row.mask) {
            for (int m = 1; m <= last; ++m)
                if (!form.tdata.row(m).impossible)
                    if (const int tier = tierOf(row, form.tdata.row(m)))
                        won.emplace_back(m, tier);
            continue;
        }
        candidates.clear();
        sharingThreeOrMore(*row.mask, mains, last, candidates);
        const std::vector<NumberMask>& bonusBits = form.tdata.bonusBits();
        for (const int m : candidates) {
            if (form.tdata.row(m).impossible)
                continue; // no draw can give its numbers: nothing is won in it
            // From the side-by-side masks where they tell it; the row's text where they do not.
            const NumberMask main = mains[static_cast<size_t>(m)];
            const NumberMask bonus = bonusBits[static_cast<size_t>(m)];
            const int hits = std::popcount(*row.mask & main);
            const int tier = main != 0 && (hits != 4 || bonus != 0)
                                 ? prizeTier(hits, (*row.mask & bonus) != 0)
                                 : tierOf(row, form.tdata.row(m));
            if (tier != 0)
                won.emplace_back(m, tier);
        }
    }
    GridModel& grid = form.MSFlexGrid1;
    size_t most = 0;
    for (const auto& entries : wins)
        most = std::max(most, entries.size());
    const int columns = grid.cols() - 1;
    if (static_cast<int>(most) > columns)
        layOutEntryColumns(grid, columns + 1, static_cast<int>(most));
    for (int r = 0; r < kListRows; ++r) {
        const auto& entries = wins[static_cast<size_t>(r)];
        for (size_t c = 0; c < entries.size(); ++c)
            grid.setText(r + 1, static_cast<int>(c) + 1,
                         winEntry(entries[c].first, entries[c].second));
    }
}

QString newestDrawSummary(const GridModel& results, int newest) {
    QStringList wins;
    for (int r = 1; r <= kListRows && r < results.rows(); ++r)
        for (int c = 1; c < results.cols() && !results.text(r, c).isEmpty(); ++c) {
            const QString& entry = results.text(r, c);
            if (entryDraw(entry) == newest)
                wins.append(results.text(r, 0) + u' ' + entry.mid(entry.indexOf(u'=') + 1) +
                            QStringLiteral("等"));
        }
    return QStringLiteral("第%1回: ").arg(newest) +
           (wins.isEmpty() ? QStringLiteral("当選なし") : wins.join(QStringLiteral(", ")));
}

void markNewestWins(GridModel& results, int newest) {
    for (int r = 1; r <= kListRows && r < results.rows(); ++r)
        for (int c = 1; c < results.cols() && !results.text(r, c).isEmpty(); ++c)
            if (entryDraw(results.text(r, c)) == newest)
                results.setEmphasized(r, c, true);
}

void winCheckCommand(Form1& form) {
    if (form.hasdata() == 0 || listcheck(form) != 0)
        return;
    runWinCheck(form, listRows(form), form.MSFlexGrid2.row());
}

void winRecheck(Form1& form) {
    // Results on screen are those of a completed check: the grid with its sort button.
    // In error mode the check would only clear them.
    if (!form.MSFlexGrid1.visible() || !form.Command2Visible ||
        form.checkedList.size() != kListRows || form.msg.isOne())
        return;
    runWinCheck(form, form.checkedList, form.MSFlexGrid1.row());
}

} // namespace sorabako
