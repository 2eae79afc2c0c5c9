/*
 * Finds a result table's header row and reads the lines under it cell by cell. headerOf splits the
 * header with splitOf and cellsOf, classifies each cell by its normalized name, and records which
 * cell positions hold the draw number, the main numbers, the bonus and prize figures.
 * readByColumns splits a later line the same way and takes the numbers from those positions, so a
 * row must use the header's separator for the indices to line up. The token and cell vectors come
 * from the caller and are reused across lines.
 */
#include "history/importcolumns.h"

#include <QStringList>

#include <algorithm>

namespace sorabako::importcolumns {

using importtokens::isDigit;
using importtokens::scan;
using importtokens::Token;

namespace {

QString nameOf(const QString& cell) {
    QString name = cell.normalized(QString::NormalizationForm_KC);
    name.remove(u' ');
    return name;
}

Column columnOf(const QString& cell) {
    const QString name = nameOf(cell);
    if (name.isEmpty())
        return Column::None;
    const bool digit = std::any_of(name.begin(), name.end(), isDigit);
    // The order of the tests decides cells that match several: ボーナス comes before 数字, so ボーナス数字 is
    // Bonus; any digit comes before 回 and 日, so 1等口数 or 第1回 is Other, never Draw; 回 with 数, as in
    // 回数, is not the draw column.
    if (name.contains(QStringLiteral("ボーナス")) || name.compare(u"B", Qt::CaseInsensitive) == 0 ||
        name.compare(u"BONUS", Qt::CaseInsensitive) == 0)
        return Column::Bonus;
    if (name.contains(QStringLiteral("数字")))
        return Column::Main;
    if (digit)
        return Column::Other;
    if (name.contains(u'回') && !name.contains(u'数'))
        return Column::Draw;
    if (name.contains(u'日'))
        return Column::Date;
    return Column::Other;
}

// The cells of a line, as views into it (no copies: a pasted table may have 100,000 lines).
// A quoted CSV cell ("1,000,000") keeps its commas and quotes; the scanner passes over both.
void cellsOf(QStringView line, Split split, std::vector<QStringView>& cells) {
    cells.clear();
    // Runs of whitespace count as one separator and no empty cell is produced, so positions do not
    // survive a blank cell.
    if (split == Split::Blank) {
        qsizetype i = 0;
        while (i < line.size()) {
            while (i < line.size() && line[i].isSpace())
                ++i;
            const qsizetype from = i;
            while (i < line.size() && !line[i].isSpace())
                ++i;
            if (i > from)
                cells.push_back(line.mid(from, i - from));
        }
        return;
    }
    const QChar sep = split == Split::Tab ? QChar(u'\t') : QChar(u',');
    bool quoted = false;
    qsizetype from = 0;
    // Empty cells are kept so indices match the header: "a,,b" gives three cells, and n separators
    // give n+1 cells because the last cell is pushed after the loop. Quotes suspend splitting only
    // for commas: "\"1,000\",5" gives "\"1,000\"" and "5".
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u'"' && split == Split::Comma)
            quoted = !quoted;
        else if (c == sep && !quoted) {
            cells.push_back(line.mid(from, i - from));
            from = i + 1;
        }
    }
    cells.push_back(line.mid(from));
}

// The numbers of one cell, in order.
void cellNumbers(QStringView cell, std::vector<Token>& tokens, std::vector<int>& out, bool* junk) {
    // Appends to out without clearing it, so the numbers of several main cells gather in one
    // vector. A draw-number, prize or unreadable token marks the row unreadable; words, dates and
    // skipped text are ignored.
    tokens.clear();
    scan(cell, tokens);
    for (const Token& t : tokens) {
        if (t.kind == Token::Kind::Number)
            out.push_back(t.value);
        else if (t.kind == Token::Kind::Junk || t.kind == Token::Kind::DrawNo ||
                 t.kind == Token::Kind::Prize)
            *junk = true;
    }
}

} // namespace

Split splitOf(const QString& line) {
    // Tabs win over commas, so a tab-separated row whose money cells hold 1,000 is still split on
    // tabs.
    if (line.contains(u'\t'))
        return Split::Tab;
    if (line.contains(u','))
        return Split::Comma;
    return Split::Blank;
}

// A row naming the draw column and the numbers' columns.
std::optional<Header> headerOf(const QString& line) {
    // Most lines are draws: look closer only where the names can stand.
    if (!line.contains(u'回') ||
        !(line.contains(QStringLiteral("数字")) || line.contains(QStringLiteral("ボーナス")) ||
          line.contains(QStringLiteral("ﾎﾞｰﾅｽ"))))
        return std::nullopt;
    Header h;
    h.split = splitOf(line);
    std::vector<QStringView> cells;
    cellsOf(line, h.split, cells);
    for (const QStringView cell : cells) {
        h.columns.push_back(columnOf(cell.toString()));
        if (const importprizes::FieldColumn f = importprizes::fieldOf(nameOf(cell.toString()));
            f.field != importprizes::Field::None)
            h.prizeCells.emplace_back(static_cast<int>(h.columns.size()) - 1, f);
    }
    const int count = static_cast<int>(h.columns.size());
    // Only the first Draw and the first Bonus column count. Each Main column takes the unnamed
    // cells right after it: for 回,日付,本数字,,,,,ボーナス the draw is cell 0, the main cells are 2 to 6
    // and the bonus is 7.
    for (int c = 0; c < count; ++c) {
        const Column col = h.columns[static_cast<size_t>(c)];
        if (col == Column::Draw && h.draw < 0)
            h.draw = c;
        else if (col == Column::Bonus && h.bonus < 0)
            h.bonus = c;
        else if (col == Column::Main) {
            h.mainCells.push_back(c);
            for (int k = c + 1; k < count && h.columns[static_cast<size_t>(k)] == Column::None; ++k)
                h.mainCells.push_back(k);
        }
    }
    if (h.draw < 0 || (h.mainCells.empty() && h.bonus < 0))
        return std::nullopt;
    return h;
}

ColumnRow readByColumns(const Header& h, const QString& line, std::vector<Token>& tokens,
                        std::vector<QStringView>& cells) {
    ColumnRow row;
    cellsOf(line, h.split, cells);
    // A row shorter than the header gives empty views for the missing columns instead of indexing
    // past the end.
    const auto cell = [&](int c) {
        return c < static_cast<int>(cells.size()) ? cells[static_cast<size_t>(c)] : QStringView();
    };

    tokens.clear();
    scan(cell(h.draw), tokens);
    for (const Token& t : tokens)
        if ((t.kind == Token::Kind::DrawNo || t.kind == Token::Kind::Number) && !row.number)
            row.number = t.value;
    if (!row.number) {
        row.reason = QStringLiteral("「回」の欄が読めません");
        return row;
    }

    std::vector<int>& main = row.main;
    std::optional<int>& bonus = row.bonus;
    bool junk = false;
    for (const int c : h.mainCells)
        cellNumbers(cell(c), tokens, main, &junk);
    if (h.bonus >= 0) {
        std::vector<int> b;
        cellNumbers(cell(h.bonus), tokens, b, &junk);
        // Exactly one number in the bonus cell is the bonus; none or several make the row
        // unreadable, and several also mark it as another game's.
        if (b.size() == 1)
            bonus = b[0];
        else
            junk = true;
        // Six main numbers, or two bonus numbers: another game's row.
        row.otherGame = main.size() > 5 || b.size() > 1;
    } else if (main.size() == 6) {
        bonus = main.back();
        main.pop_back();
    } else {
        row.otherGame = main.size() > 6;
    }
    // The other-game reason outranks the unreadable-cell reason, and either one skips the prize
    // columns.
    if (row.otherGame)
        row.reason = importtokens::otherGameReason();
    else if (junk)
        row.reason = QStringLiteral("本数字・ボーナス数字の欄が読めません");
    if (!row.reason.isEmpty())
        return row;
    // An unreadable prize cell or a second column for the same field is listed in prizeFaults; the
    // draw itself is not rejected for it.
    for (const auto& [c, f] : h.prizeCells) {
        std::optional<qint64> v;
        if (!importprizes::cellFigure(cell(c), f.field, v))
            row.prizeFaults.append(
                QStringLiteral("%1の欄が読めません「%2」")
                    .arg(importprizes::fieldName(f.field, f.tier), cell(c).toString()));
        else if (v && !importprizes::setFigure(row.prize, f.field, f.tier, *v))
            row.prizeFaults.append(QStringLiteral("%1の欄が2つあります")
                                       .arg(importprizes::fieldName(f.field, f.tier)));
    }
    importprizes::dropAmountsOfNoWinners(row.prize);
    return row;
}

// "見出し行の列: 回=1列目、本数字=3～7列目、ボーナス数字=8列目".
QString columnsText(const Header& h) {
    // Cell indices are zero-based; the text counts columns from 1.
    const auto column = [](int c) { return QString::number(c + 1); };
    QStringList parts;
    parts.append(QStringLiteral("回=%1列目").arg(column(h.draw)));
    if (!h.mainCells.empty()) {
        const int first = h.mainCells.front();
        const int last = h.mainCells.back();
        parts.append(first == last
                         ? QStringLiteral("本数字=%1列目").arg(column(first))
                         : QStringLiteral("本数字=%1～%2列目").arg(column(first), column(last)));
    }
    if (h.bonus >= 0)
        parts.append(QStringLiteral("ボーナス数字=%1列目").arg(column(h.bonus)));
    return QStringLiteral("見出し行の列: ") + parts.join(u'、');
}

} // namespace sorabako::importcolumns
