// 当選番号の取り込み's reading and preview, on any text a clipboard or a file can hold: every
// draw it returns is a valid draw from a line of the text without page text (a word no results
// table holds) and without another game's name, every other non-blank line is named or part of
// a record over several lines,
// the preview puts each draw in exactly one place and adds only draws that follow the history's
// last one without a gap, and what it appends reads back as the same draws: once appended, the
// same text adds nothing more. Every prize figure read (and every one the preview would write
// to tousenkin.txt) is a figure of the text, on a line of the record of the draw it is given
// to, and only draws the history holds as read, or that OK adds, get prizes written.

#include "fuzzsupport.h"

#include "history/drawentry.h"
#include "history/historystore.h"
#include "history/importdraws.h"
#include "history/importpreview.h"
#include "history/importtokens.h"
#include "platform/textfile.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

using namespace sorabako;
using namespace sorabako::fuzz;

namespace {

void checkDraw(const ImportedDraw& d, const QStringList& lines) {
    const QString where = QStringLiteral("draw %1 from line %2").arg(d.number).arg(d.line);
    FUZZ_CHECK(d.number >= 1, where);
    FUZZ_CHECK(d.line >= 1 && d.line <= lines.size(), where);
    FUZZ_CHECK(!lines[d.line - 1].trimmed().isEmpty(), where);
    for (size_t k = 0; k < 5; ++k) {
        FUZZ_CHECK(d.main[k] >= 1 && d.main[k] <= 31, where);
        FUZZ_CHECK(k == 0 || d.main[k - 1] < d.main[k], where + QStringLiteral(": not ascending"));
    }
    FUZZ_CHECK(d.bonus >= 1 && d.bonus <= 31, where);
    FUZZ_CHECK(std::find(d.main.begin(), d.main.end(), d.bonus) == d.main.end(), where);
    FUZZ_CHECK(isCompleteDraw(d.entry()), where);
    FUZZ_CHECK(d.record().size() == 17, where + QStringLiteral(": record ") + escaped(d.record()));
}

void checkText(const ImportedText& text, const QStringList& lines) {
    int blank = 0;
    for (const QString& line : lines)
        blank += line.trimmed().isEmpty() ? 1 : 0;
    FUZZ_CHECK(
        static_cast<qsizetype>(text.draws.size() + text.unread.size()) + text.headerRows +
                text.partLines + blank ==
            lines.size(),
        QStringLiteral("every non-blank line is a draw, a header row, part of a record or named"));
    int before = 0;
    for (const ImportedDraw& d : text.draws) {
        checkDraw(d, lines);
        FUZZ_CHECK(d.line > before, QStringLiteral("draws in the text's order"));
        const QString folded = importtokens::folded(lines[d.line - 1]);
        // Another game's results are never a draw: its line names no other game.
        FUZZ_CHECK(!importtokens::gamesNamed(folded).other,
                   QStringLiteral("a draw from a line naming another game: ") +
                       escaped(lines[d.line - 1]));
        // Page text is never a draw: no word of its line is foreign to a results table (a row
        // read by a header's columns holds what the table's other columns hold).
        if (!d.byColumns) {
            std::vector<importtokens::Token> tokens;
            importtokens::scan(folded, tokens);
            for (const importtokens::Token& t : tokens)
                FUZZ_CHECK(t.kind != importtokens::Token::Kind::Word ||
                               importtokens::isTableWord(t.text),
                           QStringLiteral("a draw from a line with the word ") +
                               escaped(t.text.toString()));
        }
        before = d.line;
    }
    for (const UnreadLine& u : text.unread) {
        FUZZ_CHECK(u.line >= 1 && u.line <= lines.size() && lines[u.line - 1] == u.text,
                   QStringLiteral("unread line %1 is ").arg(u.line) + escaped(u.text));
        FUZZ_CHECK(!u.reason.isEmpty(), QStringLiteral("unread line without a reason"));
    }
}

void checkPreview(const ImportPreview& p, const ImportedText& text, int historyDraws) {
    FUZZ_CHECK(p.historyDraws == historyDraws, QStringLiteral("history draws"));
    FUZZ_CHECK(p.read == static_cast<int>(text.draws.size()), QStringLiteral("read"));
    const size_t placed = p.added.size() + static_cast<size_t>(p.agreeing) + p.disagreeing.size() +
                          static_cast<size_t>(p.repeated) + p.conflicting.size() +
                          static_cast<size_t>(p.notAdded);
    FUZZ_CHECK(placed == text.draws.size(), QStringLiteral("the counts add up to the draws read"));
    int next = historyDraws + 1;
    for (const ImportedDraw& d : p.added) {
        FUZZ_CHECK(d.number == next,
                   QStringLiteral("added %1 where %2 was next").arg(d.number).arg(next));
        FUZZ_CHECK(std::find(text.draws.begin(), text.draws.end(), d) != text.draws.end(),
                   QStringLiteral("an added draw that was not read"));
        ++next;
    }
    int after = historyDraws;
    for (const DrawGap& g : p.missing) {
        FUZZ_CHECK(g.from > after && g.from <= g.to,
                   QStringLiteral("gaps ascending, after the history"));
        after = g.to;
    }
    for (const DrawDisagreement& d : p.disagreeing)
        FUZZ_CHECK(d.number >= 1 && d.number <= historyDraws &&
                       d.historyRecord != d.imported.record(),
                   QStringLiteral("a disagreement that agrees"));
    FUZZ_CHECK(p.unread.size() == text.unread.size(), QStringLiteral("unread lines"));
}

// The figures a line writes: runs of digits, commas between groups of them.
std::set<qint64> figuresOf(const QString& line, bool* none) {
    const QString f = importtokens::folded(line);
    *none =
        *none || f.contains(QStringLiteral("該当なし")) || f.contains(QStringLiteral("該当者なし"));
    std::set<qint64> out;
    for (qsizetype i = 0; i < f.size();) {
        if (!importtokens::isDigit(f[i])) {
            ++i;
            continue;
        }
        // The run as one figure ("9,866,800") and each group on its own (a CSV row's cells).
        qint64 v = 0;
        qint64 group = 0;
        int digits = 0;
        int groupDigits = 0;
        while (i < f.size() &&
               (importtokens::isDigit(f[i]) || (f[i] == u',' && digits > 0 && i + 1 < f.size() &&
                                                importtokens::isDigit(f[i + 1])))) {
            if (f[i] == u',') {
                if (groupDigits <= 15)
                    out.insert(group);
                group = 0;
                groupDigits = 0;
            } else {
                if (++digits <= 15)
                    v = v * 10 + (f[i].unicode() - u'0');
                if (++groupDigits <= 15)
                    group = group * 10 + (f[i].unicode() - u'0');
            }
            ++i;
        }
        if (digits <= 15)
            out.insert(v);
        if (groupDigits <= 15)
            out.insert(group);
    }
    return out;
}

void checkFigures(const PrizeRecord& r, const std::set<qint64>& figures, bool none,
                  const QString& where) {
    const auto check = [&](const std::optional<qint64>& v, bool winners) {
        if (v)
            FUZZ_CHECK(figures.count(*v) || (winners && *v == 0 && none),
                       where + QStringLiteral(": %1 is no figure of the text").arg(*v));
    };
    for (int t = 1; t <= kTiers; ++t) {
        check(r.winners[static_cast<size_t>(t)], true);
        check(r.amounts[static_cast<size_t>(t)], false);
        FUZZ_CHECK(r.winners[static_cast<size_t>(t)] != 0 || !r.amounts[static_cast<size_t>(t)],
                   where + QStringLiteral(": an amount for a tier no line won"));
    }
    check(r.sales, false);
    check(r.carryOver, false);
}

void checkPrizes(const ImportedText& text, const QStringList& lines, const ImportPreview& p) {
    std::map<int, std::set<qint64>> byDraw; // every figure of the lines a draw's prizes came from
    std::map<int, bool> noneByDraw;
    for (const ImportedPrize& prize : text.prizes) {
        const QString where =
            QStringLiteral("prizes of draw %1 at line %2").arg(prize.record.draw).arg(prize.line);
        const auto draw = std::find_if(text.draws.begin(), text.draws.end(),
                                       [&](const ImportedDraw& d) { return d.line == prize.line; });
        FUZZ_CHECK(draw != text.draws.end() && draw->number == prize.record.draw,
                   where + QStringLiteral(": not the draw of its record"));
        const auto next = std::next(draw);
        bool none = false;
        std::set<qint64> figures;
        FUZZ_CHECK(!prize.lines.empty(), where);
        for (const int l : prize.lines) {
            FUZZ_CHECK(l >= prize.line && l <= lines.size() &&
                           (next == text.draws.end() || l < next->line),
                       where + QStringLiteral(": line %1 outside its record").arg(l));
            const std::set<qint64> some = figuresOf(lines[l - 1], &none);
            figures.insert(some.begin(), some.end());
        }
        checkFigures(prize.record, figures, none, where);
        byDraw[prize.record.draw].insert(figures.begin(), figures.end());
        noneByDraw[prize.record.draw] = noneByDraw[prize.record.draw] || none;
    }
    std::set<int> writable;
    for (const ImportedDraw& d : p.added)
        writable.insert(d.number);
    for (const ImportedDraw& d : text.draws)
        if (d.number <= p.historyDraws &&
            std::none_of(p.disagreeing.begin(), p.disagreeing.end(),
                         [&](const DrawDisagreement& x) { return x.number == d.number; }) &&
            std::none_of(p.conflicting.begin(), p.conflicting.end(),
                         [&](const ImportedDraw& x) { return x.number == d.number; }))
            writable.insert(d.number);
    std::set<int> written;
    for (const PrizeRecord& r : p.prizes.written) {
        const QString where = QStringLiteral("prizes written for draw %1").arg(r.draw);
        FUZZ_CHECK(byDraw.count(r.draw) && writable.count(r.draw), where);
        FUZZ_CHECK(written.insert(r.draw).second, where + QStringLiteral(" twice"));
        FUZZ_CHECK(!r.empty(), where + QStringLiteral(": nothing"));
        checkFigures(r, byDraw[r.draw], noneByDraw[r.draw], where);
    }
    for (const UnreadLine& u : p.prizes.faults)
        FUZZ_CHECK(u.line >= 1 && u.line <= lines.size() && lines[u.line - 1] == u.text &&
                       !u.reason.isEmpty(),
                   QStringLiteral("prize fault at line %1").arg(u.line));
}

QStringList historyLines(FuzzedDataProvider& input) {
    QStringList lines{QStringLiteral("[ Sorabako の当選番号ﾌｧｲﾙ ]")};
    const int draws = input.ConsumeIntegralInRange<int>(0, 5);
    for (int n = 1; n <= draws; ++n) {
        DrawEntry e;
        for (int k = 0; k < 5; ++k)
            e.main.push_back((n + 6 * k) % 31 + 1);
        e.bonus = (n + 3) % 31 + 1;
        if (std::find(e.main.begin(), e.main.end(), *e.bonus) != e.main.end())
            e.bonus = (n + 4) % 31 + 1;
        lines.append(drawLineText(n, e));
    }
    if (input.ConsumeBool())
        lines.append(QStringLiteral("第%1回=3,7,1,22,30").arg(lines.size())); // a line put wrong
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const QStringList history = historyLines(input);
    const std::string rest = input.ConsumeRemainingBytesAsString();
    const QByteArray bytes(rest.data(), static_cast<qsizetype>(rest.size()));
    // As a file or the clipboard gives it: decoded as the text files are, else byte by byte.
    const QString decoded = decodeText(bytes).value_or(QString::fromLatin1(bytes));
    const QStringList lines = splitLines(decoded);

    const ImportedText text = importDraws(lines);
    checkText(text, lines);
    const ImportPreview p = previewImport(history, text);
    checkPreview(p, text, static_cast<int>(history.size()) - 1);
    checkPrizes(text, lines, p);
    (void)importReport(p, 8);

    // What OK appends reads back as the same draws, in the file's own form.
    const QStringList appended = p.appendLines();
    const ImportedText back = importDraws(appended);
    FUZZ_CHECK(back.unread.empty() && back.draws.size() == p.added.size(),
               QStringLiteral("appended lines read back: ") + escaped(appended));
    for (size_t k = 0; k < p.added.size(); ++k) {
        ImportedDraw expected = p.added[k];
        expected.line = static_cast<int>(k) + 1;
        expected.byColumns = false; // the history's own lines have no header row
        FUZZ_CHECK(back.draws[k] == expected, escaped(appended[static_cast<qsizetype>(k)]));
    }
    QByteArray file = *encodeText(history.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    for (const QString& line : appended) {
        const AppendedHistory next = appendedHistory(file, line);
        FUZZ_CHECK(next.error.isEmpty(), next.error);
        file = next.bytes;
    }
    const QStringList grown = splitLines(decodeText(file).value_or(QString()));
    FUZZ_CHECK(grown == history + appended,
               QStringLiteral("the file reads as the old lines and the new"));
    // Once appended, the same text adds nothing more: every draw added now agrees.
    const ImportPreview again = previewImport(grown, text);
    FUZZ_CHECK(again.added.empty() && again.agreeing >= static_cast<int>(p.added.size()),
               QStringLiteral("a second import adds again"));
    return 0;
}
