/*
 * Works out, before anything is written, what importing the draws and prize figures read from a
 * text would do to the history and to the prize file, and words it as the report shown before OK.
 * previewImport sorts the draws by number and groups equal numbers. It puts each group in exactly
 * one place: agreeing, disagreeing, added, notAdded, repeated or conflicting. Along the way it
 * collects the draw numbers whose prizes may be written. previewPrizes then merges the prize
 * records per draw and checks them against the file. importReport and appendLines only read the
 * finished ImportPreview.
 */
#include "history/importpreview.h"

#include "history/historycheck.h"
#include "history/historystore.h"
#include "history/importprizes.h"

#include <set>

#include <algorithm>

namespace sorabako {

namespace {

// The part after the first "=" is the record, as in "第1401回= 3, 7,13,22,30,15"; a line without "="
// is compared whole.
QString recordOf(const QString& line) {
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? line : line.mid(eq + 1);
}

// "3, 7,13,22,30 (15)": easier to compare by eye than the record's bare commas.
QString shownNumbers(const ImportedDraw& d) {
    QStringList parts;
    for (const int n : d.main)
        parts.append(QStringLiteral("%1").arg(n, 2));
    return parts.join(u',') + QStringLiteral(" (%1)").arg(d.bonus, 2);
}

// The record form is two-wide fields joined by commas, so a full record is 17 characters with its
// fifth comma at index 14: " 3, 7,13,22,30,15" becomes " 3, 7,13,22,30 (15)".
QString shownRecord(const QString& record) {
    // A well-formed record shows like the imported numbers; anything else as it stands.
    if (record.size() == 17 && record.at(14) == u',')
        return record.left(14) + QStringLiteral(" (") + record.mid(15) + u')';
    return QStringLiteral("「%1」").arg(record);
}

// Appends line(item) for at most `limit` items; when more remain, one closing line counts them, so
// 1003 items with limit 1000 give 1000 lines and "…ほか 3 件". A list exactly `limit` long gets no
// closing line, since the loop ends before the check.
template <typename T, typename F>
void listUpTo(QStringList& out, const std::vector<T>& items, int limit, F line) {
    int shown = 0;
    for (const T& item : items) {
        if (shown == limit) {
            out.append(
                QStringLiteral("  …ほか %1 件").arg(items.size() - static_cast<size_t>(shown)));
            break;
        }
        out.append(line(item));
        ++shown;
    }
}

// Inserts a comma before every third digit from the right: 1234500 becomes "1,234,500", while 800
// stays "800".
QString yenText(qint64 v) {
    QString digits = QString::number(v);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return digits;
}

// The fields two records both know differently.
QStringList clashingFields(const PrizeRecord& a, const PrizeRecord& b) {
    // The merge goes into a copy, so `a` is left as it was; only the names that mergeFigures
    // reports as clashing are kept.
    PrizeRecord merged = a;
    QStringList clash;
    importprizes::mergeFigures(merged, b, clash);
    return clash;
}

// `writable` holds the draw numbers previewImport found agreeing with the history or added; only
// those may be written. A draw whose text records clash is counted in read but goes nowhere else.
// Every other draw ends in exactly one of written, known, notWritten or conflicting.
void previewPrizes(ImportPreview& p, const ImportedText& text, const PrizeFile* file,
                   const std::set<int>& writable) {
    PrizePreview& out = p.prizes;
    out.faults = text.prizeFaults;
    // With no prize records, the file's error and its odd lines stay unreported, and any() then
    // depends on faults alone.
    if (text.prizes.empty())
        return;
    if (file && !file->ok)
        out.fileError = file->error;
    else if (file)
        out.fileFaults = prizeFaultsText(*file);
    // One record per draw: a draw the text gives twice has its figures merged, unless they clash.
    std::map<int, ImportedPrize> byDraw;
    std::set<int> clashed;
    for (const ImportedPrize& prize : text.prizes) {
        // try_emplace keeps the first record of a draw. A later record is checked against what has
        // been merged so far, so a third record is compared with the first two combined.
        auto [at, fresh] = byDraw.try_emplace(prize.record.draw, prize);
        if (fresh)
            continue;
        if (const QStringList clash = clashingFields(at->second.record, prize.record);
            !clash.isEmpty()) {
            // A clash is listed under the later record, next to the merged one it contradicts; the
            // later record's figures are not merged in.
            out.conflicting.push_back({prize, at->second.record, true, clash});
            clashed.insert(prize.record.draw);
        } else {
            QStringList none;
            importprizes::mergeFigures(at->second.record, prize.record, none);
        }
    }
    // The std::map walks draws in ascending order, so written is ascending too, and importReport
    // takes its range from front and back.
    out.read = static_cast<int>(byDraw.size());
    for (const auto& [draw, prize] : byDraw) {
        if (clashed.count(draw))
            continue;
        if (!writable.count(draw)) {
            ++out.notWritten;
            continue;
        }
        // When the file could not be read nothing is compared against it, so every writable draw
        // goes to written and is dropped at the end.
        const PrizeRecord* stored = file && file->ok ? file->find(draw) : nullptr;
        if (!stored) {
            out.written.push_back(prize.record);
            continue;
        }
        if (const QStringList clash = clashingFields(*stored, prize.record); !clash.isEmpty()) {
            out.conflicting.push_back({prize, *stored, false, clash});
            continue;
        }
        const PrizeRecord merged = prize.record.filledFrom(*stored);
        // A merged record equal to the stored one means the text adds no figure the file lacks, so
        // nothing is written for that draw.
        if (merged == *stored)
            ++out.known;
        else
            out.written.push_back(merged);
    }
    // Clearing this late keeps read, notWritten and the in-text conflicts counted even when the
    // file cannot be read.
    if (!out.fileError.isEmpty())
        out.written.clear();
}

} // namespace

// Shows each tier's known figures in tier order. A tier whose winners are exactly 0 shows only
// "該当なし", and a tier with neither figure known is left out. Tier 1 with 10 winners and 9866800
// gives "1等 10口 9,866,800円". Sales and carry-over follow, and all parts are joined by "、".
QString prizeFiguresText(const PrizeRecord& r) {
    QStringList parts;
    for (int t = 1; t <= kTiers; ++t) {
        const auto k = static_cast<size_t>(t);
        // Comparing the optional with 0 is true only when a count is known and is 0; an unknown
        // count falls through to the figures below.
        if (r.winners[k] == 0) {
            parts.append(QStringLiteral("%1等 該当なし").arg(t));
            continue;
        }
        QStringList tier;
        if (r.winners[k])
            tier.append(QStringLiteral("%1口").arg(yenText(*r.winners[k])));
        if (r.amounts[k])
            tier.append(QStringLiteral("%1円").arg(yenText(*r.amounts[k])));
        if (!tier.isEmpty())
            parts.append(QStringLiteral("%1等 ").arg(t) + tier.join(u' '));
    }
    if (r.sales)
        parts.append(QStringLiteral("販売実績額 %1円").arg(yenText(*r.sales)));
    if (r.carryOver)
        parts.append(QStringLiteral("キャリーオーバー %1円").arg(yenText(*r.carryOver)));
    return parts.join(QStringLiteral("、"));
}

QString drawRange(int from, int to) {
    if (from == to)
        return QStringLiteral("第%1回").arg(from);
    return QStringLiteral("第%1回～第%2回").arg(from).arg(to);
}

// Each added draw in the history's line form, in draw order; the report lists the same text under
// OK.
QStringList ImportPreview::appendLines() const {
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(added.size()));
    for (const ImportedDraw& d : added)
        lines.append(drawLineText(d.number, d.entry()));
    return lines;
}

ImportPreview previewImport(const QStringList& historyLines, const ImportedText& text,
                            const PrizeFile* prizeFile) {
    ImportPreview p;
    // Blank lines after the last draw give way to the new ones, as when a draw is added.
    p.historyDraws = historyDrawCount(historyLines);
    p.historyFaultyLines = faultyDrawLines(historyLines);
    p.read = static_cast<int>(text.draws.size());
    p.unread = text.unread;
    p.layout = text.layout;

    // By number, then by line: the draws of one number stand together, the first read first.
    std::vector<const ImportedDraw*> order;
    order.reserve(text.draws.size());
    for (const ImportedDraw& d : text.draws)
        order.push_back(&d);
    std::sort(order.begin(), order.end(), [](const ImportedDraw* a, const ImportedDraw* b) {
        return a->number != b->number ? a->number < b->number : a->line < b->line;
    });

    std::set<int> writable;            // the draws whose prizes may be written: agreeing or added
    int expected = p.historyDraws + 1; // the number the next new draw must have
    bool chain = true;                 // no draw is missing before this one
    // Each pass takes one run of equal numbers, from i up to end, and decides the whole run by its
    // first line.
    for (size_t i = 0; i < order.size();) {
        const ImportedDraw& first = *order[i];
        size_t end = i + 1;
        bool same = true;
        while (end < order.size() && order[end]->number == first.number) {
            same = same && order[end]->main == first.main && order[end]->bonus == first.bonus;
            ++end;
        }
        // A number given with different numbers anywhere puts all its lines in conflicting, the
        // first one included, so none of them counts anywhere else. Otherwise every line but the
        // first counts as a repeat.
        if (!same) {
            for (size_t k = i; k < end; ++k)
                p.conflicting.push_back(*order[k]);
        } else {
            p.repeated += static_cast<int>(end - i - 1);
        }
        const int n = first.number;
        // A conflicting number that the history already holds is neither agreeing nor disagreeing,
        // and it leaves the chain untouched.
        if (n <= p.historyDraws) {
            if (same) {
                // The comparison is on record text, so spacing counts: a history line
                // "第1401回=3,7,13,22,30,15" disagrees with a draw of the same numbers written in
                // the padded record form.
                const QString record = recordOf(historyLines[n]);
                if (record == first.record()) {
                    ++p.agreeing;
                    writable.insert(n);
                } else
                    p.disagreeing.push_back({n, record, first});
            }
        } else {
            // A gap breaks the chain for good. With the history at 1400 and draws 1401, 1402 and
            // 1404, the first two are added, 1403 is missing, and 1404 counts in notAdded. Later
            // gaps are still listed.
            if (n > expected) {
                p.missing.push_back({expected, n - 1});
                chain = false;
            }
            if (!same) {
                // Which of its lines is right is not for the program to guess.
                p.blockedByConflict = p.blockedByConflict || chain;
                chain = false;
            } else if (chain) {
                p.added.push_back(first);
                writable.insert(n);
            } else
                ++p.notAdded;
            // expected follows the last number seen, even off the chain, so only the numbers
            // actually skipped go into missing.
            expected = n + 1;
        }
        i = end;
    }
    previewPrizes(p, text, prizeFile, writable);
    return p;
}

// Builds the report line by line: the counts first, then what OK writes, then the lists of what is
// left out, each cut by listUpTo at listLimit. The lines are joined with newlines.
QString importReport(const ImportPreview& p, int listLimit) {
    QStringList out;
    if (p.read == 0)
        out.append(QStringLiteral("当選番号として読める行がありません。"));
    else
        out.append(QStringLiteral("読めた当選番号: %1 回分").arg(p.read));
    if (p.read > 0 && !p.layout.isEmpty())
        out.append(QStringLiteral("読み方: ") + p.layout);
    if (p.historyDraws == 0)
        out.append(
            QStringLiteral("atarimgrp.txt の当選番号: まだありません (第1回から取り込みます)"));
    else
        out.append(QStringLiteral("atarimgrp.txt の当選番号: 第%1回まで").arg(p.historyDraws));
    if (p.historyFaultyLines > 0)
        out.append(historyFaultsNote(p.historyFaultyLines));
    if (p.added.empty())
        out.append(QStringLiteral("追加する当選番号: なし"));
    else
        out.append(QStringLiteral("追加する当選番号: %1 回分 (%2)")
                       .arg(p.added.size())
                       .arg(drawRange(p.added.front().number, p.added.back().number)));
    out.append(QStringLiteral("履歴と同じ: %1 回分").arg(p.agreeing));
    out.append(QStringLiteral("履歴と食い違う: %1 回分").arg(p.disagreeing.size()));
    if (p.repeated > 0)
        out.append(QStringLiteral("同じ回の重複: %1 行").arg(p.repeated));
    if (!p.conflicting.empty())
        out.append(QStringLiteral("同じ回で数字が違う行: %1 行").arg(p.conflicting.size()));
    if (p.missing.empty()) {
        out.append(QStringLiteral("抜けている回: なし"));
    } else {
        QStringList ranges;
        for (const DrawGap& g : p.missing)
            ranges.append(drawRange(g.from, g.to));
        // More than five gaps show the first five and "…"; the full list follows further down.
        if (ranges.size() > 5)
            ranges = ranges.mid(0, 5) << QStringLiteral("…");
        out.append(QStringLiteral("抜けている回: %1").arg(ranges.join(QStringLiteral("、"))));
    }
    // There is one count, worded by whichever break came first, a conflict or a gap.
    if (p.notAdded > 0)
        out.append((p.blockedByConflict
                        ? QStringLiteral("数字が違う行のある回より後のため追加しない: %1 回分")
                        : QStringLiteral("抜けている回より後のため追加しない: %1 回分"))
                       .arg(p.notAdded));
    out.append(QStringLiteral("読めない行: %1 行").arg(p.unread.size()));
    const PrizePreview& prizes = p.prizes;
    // The prize part appears only when figures were read or prize lines failed; a text with no
    // prize content says nothing about prizes.
    if (prizes.any()) {
        out.append(QStringLiteral("当せん金の読めた回: %1 回分").arg(prizes.read));
        if (!prizes.fileError.isEmpty())
            out.append(QStringLiteral("%1 が読めないため、当せん金は書きません: %2")
                           .arg(kPrizeFileName, prizes.fileError));
        else if (prizes.written.empty())
            out.append(QStringLiteral("%1 に書く当せん金: なし").arg(kPrizeFileName));
        else
            out.append(
                QStringLiteral("%1 に書く当せん金: %2 回分 (%3)")
                    .arg(kPrizeFileName, QString::number(prizes.written.size()),
                         drawRange(prizes.written.front().draw, prizes.written.back().draw)));
        if (prizes.known > 0)
            out.append(
                QStringLiteral("%1 と同じ当せん金: %2 回分").arg(kPrizeFileName).arg(prizes.known));
        if (!prizes.conflicting.empty())
            out.append(QStringLiteral("食い違う当せん金: %1 回分").arg(prizes.conflicting.size()));
        if (prizes.notWritten > 0)
            out.append(
                QStringLiteral("履歴にない回・履歴と数字が違う回のため書かない当せん金: %1 回分")
                    .arg(prizes.notWritten));
        if (!prizes.faults.empty())
            out.append(QStringLiteral("当せん金の読めない行: %1 行").arg(prizes.faults.size()));
        if (!prizes.fileFaults.isEmpty())
            out.append(prizes.fileFaults);
    }

    if (!p.added.empty()) {
        // Exactly what OK writes; of many lines the first and the last few.
        constexpr size_t kAllUpTo = 10;
        constexpr size_t kEnds = 3;
        out.append(QString());
        out.append(QStringLiteral("■ OK で atarimgrp.txt の最後に書き足す行"));
        const size_t n = p.added.size();
        for (size_t k = 0; k < n; ++k) {
            if (n > kAllUpTo && k == kEnds) {
                out.append(QStringLiteral("  …(ほか %1 行)…").arg(n - 2 * kEnds));
                k = n - kEnds;
            }
            const ImportedDraw& d = p.added[k];
            out.append(QStringLiteral("  ") + drawLineText(d.number, d.entry()));
        }
    }
    if (!prizes.written.empty()) {
        // Exactly what OK writes, as for the draws: of many, the first and the last few.
        constexpr size_t kAllUpTo = 10;
        constexpr size_t kEnds = 3;
        out.append(QString());
        out.append(QStringLiteral("■ OK で %1 に書く当せん金").arg(kPrizeFileName));
        const size_t n = prizes.written.size();
        for (size_t k = 0; k < n; ++k) {
            // The same cut as for the draws: for 12 records, 0 to 2, "…(ほか 6 回分)…", then 9 to 11.
            if (n > kAllUpTo && k == kEnds) {
                out.append(QStringLiteral("  …(ほか %1 回分)…").arg(n - 2 * kEnds));
                k = n - kEnds;
            }
            const PrizeRecord& r = prizes.written[k];
            out.append(
                QStringLiteral("  第%1回  %2").arg(QString::number(r.draw), prizeFiguresText(r)));
        }
    }
    // The examples of readable forms are shown only when no draw at all was understood.
    if (p.read == 0) {
        out.append(QString());
        out.append(QStringLiteral("■ 読める形の例 (1行に1回分、または数行で1回分)"));
        out.append(QStringLiteral("  第1401回 2026/12/08 03 07 13 22 30 (15)"));
        out.append(QStringLiteral("  1401,2026/12/08,3,7,13,22,30,15"));
        out.append(QStringLiteral(
            "  「第1401回」「2026年12月8日(火)」「03 07 13 22 30」「(15)」の4行で1回分"));
    }

    if (!p.disagreeing.empty()) {
        out.append(QString());
        out.append(QStringLiteral("■ 履歴と食い違う回 (履歴はそのままです)"));
        listUpTo(out, p.disagreeing, listLimit, [](const DrawDisagreement& d) {
            // One pass over the texts: a "%" in the history's line stays as it is.
            return QStringLiteral("第%1回  履歴: %2  取り込み: %3 (%4行目)")
                .arg(QString::number(d.number), shownRecord(d.historyRecord),
                     shownNumbers(d.imported), QString::number(d.imported.line));
        });
    }
    if (!p.conflicting.empty()) {
        out.append(QString());
        out.append(QStringLiteral("■ 同じ回で数字が違う行 (追加しません)"));
        listUpTo(out, p.conflicting, listLimit, [](const ImportedDraw& d) {
            return QStringLiteral("第%1回  %2 (%3行目)")
                .arg(d.number)
                .arg(shownNumbers(d))
                .arg(d.line);
        });
    }
    if (!p.missing.empty()) {
        out.append(QString());
        out.append(
            QStringLiteral("■ 抜けている回 (回の番号は行の順番なので、この後の回は追加しません)"));
        listUpTo(out, p.missing, listLimit, [](const DrawGap& g) {
            return QStringLiteral("%1 (%2 回分)")
                .arg(drawRange(g.from, g.to))
                .arg(g.to - g.from + 1);
        });
    }
    if (!prizes.conflicting.empty()) {
        out.append(QString());
        out.append(QStringLiteral("■ 食い違う当せん金 (書きません)"));
        listUpTo(out, prizes.conflicting, listLimit, [](const PrizeConflict& c) {
            // "前の行" names an earlier record of the same draw in the text; otherwise the figures
            // contradicted are the prize file's.
            return QStringLiteral("第%1回 (%2行目) の%3: %4 %5、取り込み %6")
                .arg(QString::number(c.imported.record.draw), QString::number(c.imported.line),
                     c.fields.join(QStringLiteral("・")),
                     c.inText ? QStringLiteral("前の行") : kPrizeFileName,
                     prizeFiguresText(c.other), prizeFiguresText(c.imported.record));
        });
    }
    if (!prizes.faults.empty()) {
        out.append(QString());
        out.append(QStringLiteral("■ 当せん金の読めない行"));
        listUpTo(out, prizes.faults, listLimit, [](const UnreadLine& u) {
            return QStringLiteral("%1行目「%2」: %3")
                .arg(QString::number(u.line), u.text, u.reason);
        });
    }
    if (!p.unread.empty()) {
        out.append(QString());
        out.append(QStringLiteral("■ 読めない行"));
        listUpTo(out, p.unread, listLimit, [](const UnreadLine& u) {
            return QStringLiteral("%1行目「%2」: %3")
                .arg(QString::number(u.line), u.text, u.reason);
        });
    }
    return out.join(u'\n');
}

} // namespace sorabako
