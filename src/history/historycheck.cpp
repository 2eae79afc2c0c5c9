#include "history/historycheck.h"

#include "history/drawentry.h"
#include "history/loader.h"
#include "model/drawtable.h"
#include "model/form1.h"
#include "platform/textfile.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace sorabako {

namespace {

// The draw number of a line's prefix "第N回", if it has that form.
std::optional<int> prefixNumber(const QString& line) {
    static const QRegularExpression prefix(QStringLiteral("^第([0-9]{1,9})回="));
    const QRegularExpressionMatch match = prefix.match(line);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toInt();
}

// What is wrong with a record (the text after "="), the first fault found, or the empty text.
QString recordFault(const QString& record) {
    const QStringList fields = record.split(u',');
    if (fields.size() != 6)
        return QStringLiteral("数字が6個ではありません(%1個)").arg(fields.size());
    std::vector<int> main;
    int bonus = 0;
    for (int k = 0; k < 6; ++k) {
        const QString& f = fields[k];
        if (f.size() != 2)
            return QStringLiteral("2文字でない数字があります「%1」").arg(f);
        int n = canonicalFieldNumber(f.at(0), f.at(1));
        if (n == 0) {
            // Two digits or a blank and a digit, but outside 1..31 ("32", " 0"); anything else is
            // not written the file's way ("03", "3 ", "ab").
            const bool digits =
                (f.at(0) == u' ' || f.at(0).isDigit()) && f.at(1).isDigit() && f.at(0) != u'0';
            if (digits || f == QStringLiteral("00"))
                return drawNumbersFault({f.trimmed().toInt()}, std::nullopt);
            return QStringLiteral("2文字の数字の形でない欄があります「%1」").arg(f);
        }
        if (k < 5)
            main.push_back(n);
        else
            bonus = n;
    }
    if (const QString fault = drawNumbersFault(main, std::nullopt); !fault.isEmpty())
        return fault;
    if (!std::is_sorted(main.begin(), main.end()))
        return QStringLiteral("本数字が小さい順ではありません");
    if (const QString fault = drawNumbersFault(main, bonus); !fault.isEmpty())
        return fault;
    return {};
}

// The pieces between commas that are numbers, blanks around them aside, with their places.
struct NumberPiece {
    int index = 0;
    int value = 0;
    QString text;
};
std::vector<NumberPiece> numberPieces(QStringView record) {
    std::vector<NumberPiece> out;
    int index = 0;
    for (QStringView piece : record.tokenize(u',')) {
        const QStringView trimmed = piece.trimmed();
        bool number = !trimmed.isEmpty();
        for (const QChar c : trimmed)
            number = number && c >= u'0' && c <= u'9';
        if (number)
            out.push_back({index, trimmed.size() > 3 ? 1000 : trimmed.toInt(), trimmed.toString()});
        ++index;
    }
    return out;
}

// Why the numbers of an impossible record cannot be a draw, as impossibleRecord finds it.
QString impossibleReason(int draw, QStringView record) {
    constexpr int kBonusPiece = 5;
    const std::vector<NumberPiece> pieces = numberPieces(record);
    for (const NumberPiece& p : pieces)
        if (p.value < 1 || p.value > 31)
            return QStringLiteral("第%1回の %2 は1～31の数字ではありません").arg(draw).arg(p.text);
    for (size_t i = 0; i < pieces.size(); ++i)
        for (size_t j = i + 1; j < pieces.size(); ++j) {
            if (pieces[i].value != pieces[j].value)
                continue;
            if (pieces[j].index == kBonusPiece && pieces[i].index < kBonusPiece)
                return QStringLiteral("第%1回のボーナス数字 %2 が本数字と重なっています")
                    .arg(draw)
                    .arg(pieces[j].value);
            return QStringLiteral("第%1回に %2 が2回あります").arg(draw).arg(pieces[j].value);
        }
    return {};
}

} // namespace

QString drawFaultText(int draw, QStringView record) {
    const DrawRow row = analyseRecord(record);
    if (row.impossible)
        return impossibleReason(draw, record);
    if (row.wellFormed)
        return {};
    if (record.trimmed().isEmpty())
        return QStringLiteral("第%1回は空の行です").arg(draw);
    const QString why = recordFault(record.toString());
    return QStringLiteral("第%1回は%2")
        .arg(draw)
        .arg(why.isEmpty() ? QStringLiteral("当選番号の形ではありません") : why);
}

QStringList unreadDrawItems(const DrawTable& table, const std::vector<int>& draws) {
    constexpr size_t kNamed = 10;
    QStringList items;
    for (size_t i = 0; i < draws.size() && i < kNamed; ++i) {
        const int d = draws[i];
        // Line 1 is the header: draw d stands on line d + 1.
        items.append(
            QStringLiteral("%1行目: %2")
                .arg(d + 1)
                .arg(drawFaultText(d, d < table.rowCount() ? table.record(d) : QStringView())));
    }
    if (draws.size() > kNamed)
        items.append(QStringLiteral("ほか %1 回").arg(draws.size() - kNamed));
    return items;
}

std::vector<int> impossibleDraws(const DrawTable& table, int last) {
    std::vector<int> out;
    for (int d = 1; d <= last && d < table.rowCount(); ++d)
        if (table.row(d).impossible)
            out.push_back(d);
    return out;
}

std::vector<LineFault> checkHistoryLines(const QStringList& lines) {
    std::vector<LineFault> faults;
    // A draw's number is its row, as the loader, the viewer and the win check count: line i + 1
    // is draw i, whatever the lines before it hold (an empty line or one without a prefix is a
    // draw of its own to the loader).
    for (int i = 1; i < lines.size(); ++i) {
        const QString& line = lines[i];
        LineFault fault{i + 1, line, {}};
        if (line.trimmed().isEmpty()) {
            fault.reasons.append(QStringLiteral("空の行です"));
        } else {
            const qsizetype eq = line.indexOf(u'=');
            const std::optional<int> number = prefixNumber(line);
            if (!number)
                fault.reasons.append(QStringLiteral("先頭が「第N回=」ではありません"));
            else if (*number != i)
                fault.reasons.append(
                    QStringLiteral("回数が行の位置と合いません(第%1回のはず)").arg(i));
            if (const QString why = recordFault(eq < 0 ? line : line.mid(eq + 1)); !why.isEmpty())
                fault.reasons.append(why);
        }
        if (!fault.reasons.isEmpty())
            faults.push_back(std::move(fault));
    }
    return faults;
}

int faultyDrawLines(const QStringList& lines) {
    return static_cast<int>(checkHistoryLines(lines.mid(0, historyDrawCount(lines) + 1)).size());
}

QString historyFaultsNote(int faultyLines) {
    if (faultyLines <= 0)
        return {};
    return QStringLiteral("履歴に当選番号として正しくない行が %1 行あります(1回と数えます)。"
                          "当選番号の点検 (Ctrl+E) で確かめて下さい。")
        .arg(faultyLines);
}

QString historyCheckReport(const QStringList& lines) {
    const std::vector<LineFault> faults = checkHistoryLines(lines);
    const int draws = std::max(static_cast<int>(lines.size()) - 1, 0);
    if (faults.empty()) {
        if (draws == 0)
            return QStringLiteral("当選番号の行はまだありません。");
        return QStringLiteral("第1回～第%1回の %1 行に異常はありません。").arg(draws);
    }
    QStringList out;
    out.append(QStringLiteral("%1 行のうち %2 行に異常があります。").arg(draws).arg(faults.size()));
    for (const LineFault& fault : faults)
        out.append(QStringLiteral("%1行目「%2」: %3")
                       .arg(fault.line)
                       .arg(fault.text, fault.reasons.join(QStringLiteral("、"))));
    return out.join(u'\n');
}

std::optional<QString> historyCheckCommand(Form1& form) {
    const QString path = historyPath(form.startdir);
    const TextReadResult read = readTextLines(path);
    // Not stored in `msg`: checking the file never puts the program into error mode. A missing or
    // empty file gets what every command that needs the draws says of it.
    if (const HistoryAbsence absence = historyAbsence(path, read);
        absence != HistoryAbsence::None) {
        form.platform().messageBox(
            historyAbsentMessage(form.startdir, absence == HistoryAbsence::Empty));
        return std::nullopt;
    }
    if (!read.ok) {
        form.platform().messageBox(read.error + u'\r' + historyMissingMessage(form.startdir));
        return std::nullopt;
    }
    return historyCheckReport(read.lines);
}

} // namespace sorabako
