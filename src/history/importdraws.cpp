#include "history/importdraws.h"

#include "history/drawentry.h"
#include "history/importtokens.h"

#include <algorithm>
#include <optional>

namespace sorabako {

namespace {

using importtokens::folded;
using importtokens::isDigit;
using importtokens::scan;
using importtokens::Token;

struct Reading {
    std::optional<ImportedDraw> draw;
    QString reason;
};

QString numberCountReason(int count) {
    return QStringLiteral("本数字5個とボーナス数字がそろっていません(数字%1個)").arg(count);
}

// Checks the six numbers and orders the five; the reason when they are no draw.
Reading finish(int number, const std::vector<int>& main, std::optional<int> bonus) {
    Reading r;
    if (main.size() != 5 || !bonus) {
        r.reason = numberCountReason(static_cast<int>(main.size()) + (bonus ? 1 : 0));
        return r;
    }
    if (number < 1) {
        r.reason = QStringLiteral("回が1以上ではありません(%1)").arg(number);
        return r;
    }
    if (const QString fault = drawNumbersFault(main, bonus); !fault.isEmpty()) {
        r.reason = fault;
        return r;
    }
    ImportedDraw d;
    d.number = number;
    for (int k = 0; k < 5; ++k)
        d.main[static_cast<size_t>(k)] = main[static_cast<size_t>(k)];
    d.bonus = *bonus;
    std::sort(d.main.begin(), d.main.end());
    r.draw = d;
    return r;
}

// A line without column names: the draw number (第N回, N回, or the first number when there is
// neither), then five numbers and the bonus; dates and words anywhere are passed over, and what
// follows the bonus is not looked at.
Reading readFreeLine(const std::vector<Token>& tokens) {
    const bool marked = std::any_of(tokens.begin(), tokens.end(), [](const Token& t) {
        return t.kind == Token::Kind::DrawNo;
    });
    std::optional<int> number;
    std::vector<int> main;
    std::optional<int> bonus;
    for (const Token& t : tokens) {
        switch (t.kind) {
        case Token::Kind::Date:
        case Token::Kind::Word:
            continue;
        case Token::Kind::Junk:
            // Before the draw number too: "D7" must not leave the next number to stand for it.
            return {std::nullopt, QStringLiteral("数字として読めない欄があります「%1」")
                                      .arg(t.text.toString())};
        case Token::Kind::DrawNo:
            if (number)
                return {std::nullopt, QStringLiteral("回が2つあります")};
            number = t.value;
            continue;
        case Token::Kind::Number:
            if (!number) {
                if (marked || t.paren)
                    return {std::nullopt, QStringLiteral("回の前に数字があります")};
                number = t.value;
            } else if (main.size() < 5) {
                if (t.paren)
                    return {std::nullopt, numberCountReason(static_cast<int>(main.size()) + 1)};
                main.push_back(t.value);
            } else {
                bonus = t.value;
            }
            break;
        }
        if (bonus)
            break;
    }
    if (!number)
        return {std::nullopt, QStringLiteral("回が読めません")};
    return finish(*number, main, bonus);
}

// --- header rows ---

enum class Column { None, Draw, Main, Bonus, Date, Other };

Column columnOf(const QString& cell) {
    QString name = cell.normalized(QString::NormalizationForm_KC);
    name.remove(u' ');
    if (name.isEmpty())
        return Column::None;
    const bool digit = std::any_of(name.begin(), name.end(), isDigit);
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

enum class Split { Tab, Comma, Blank };

Split splitOf(const QString& line) {
    if (line.contains(u'\t'))
        return Split::Tab;
    if (line.contains(u','))
        return Split::Comma;
    return Split::Blank;
}

// The cells of a line, as views into it (no copies: a pasted table may have 100,000 lines).
// A quoted CSV cell ("1,000,000") keeps its commas and quotes; the scanner passes over both.
void cellsOf(QStringView line, Split split, std::vector<QStringView>& cells) {
    cells.clear();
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

struct Header {
    Split split = Split::Comma;
    std::vector<Column> columns;
    int draw = -1;
    int bonus = -1;
    std::vector<int> mainCells; // the main numbers' columns and the unnamed ones after them
};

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
    for (const QStringView cell : cells)
        h.columns.push_back(columnOf(cell.toString()));
    const int count = static_cast<int>(h.columns.size());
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

// The numbers of one cell, in order.
void cellNumbers(QStringView cell, std::vector<Token>& tokens, std::vector<int>& out,
                 bool* junk) {
    tokens.clear();
    scan(cell, tokens);
    for (const Token& t : tokens) {
        if (t.kind == Token::Kind::Number)
            out.push_back(t.value);
        else if (t.kind == Token::Kind::Junk || t.kind == Token::Kind::DrawNo)
            *junk = true;
    }
}

Reading readByHeader(const Header& h, const QString& line, std::vector<Token>& tokens,
                     std::vector<QStringView>& cells) {
    cellsOf(line, h.split, cells);
    const auto cell = [&](int c) {
        return c < static_cast<int>(cells.size()) ? cells[static_cast<size_t>(c)] : QStringView();
    };

    tokens.clear();
    scan(cell(h.draw), tokens);
    std::optional<int> number;
    for (const Token& t : tokens)
        if ((t.kind == Token::Kind::DrawNo || t.kind == Token::Kind::Number) && !number)
            number = t.value;
    if (!number)
        return {std::nullopt, QStringLiteral("「回」の欄が読めません")};

    std::vector<int> main;
    bool junk = false;
    for (const int c : h.mainCells)
        cellNumbers(cell(c), tokens, main, &junk);
    std::optional<int> bonus;
    if (h.bonus >= 0) {
        std::vector<int> b;
        cellNumbers(cell(h.bonus), tokens, b, &junk);
        if (b.size() == 1)
            bonus = b[0];
        else
            junk = true;
    } else if (main.size() == 6) {
        bonus = main.back();
        main.pop_back();
    }
    if (junk)
        return {std::nullopt, QStringLiteral("本数字・ボーナス数字の欄が読めません")};
    return finish(*number, main, bonus);
}

} // namespace

DrawEntry ImportedDraw::entry() const {
    DrawEntry e;
    e.main.assign(main.begin(), main.end());
    e.bonus = bonus;
    return e;
}

QString ImportedDraw::record() const {
    return drawRecordText(entry());
}

ImportedText importDraws(const QStringList& lines) {
    ImportedText out;
    std::optional<Header> header;
    std::vector<Token> tokens;
    tokens.reserve(32);
    std::vector<QStringView> cells;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& raw = lines[i];
        const int lineNumber = static_cast<int>(i) + 1;
        const bool ascii =
            std::all_of(raw.begin(), raw.end(), [](QChar c) { return c.unicode() < 0x80; });
        const QString line = ascii ? raw : folded(raw);
        if (line.trimmed().isEmpty())
            continue;
        if (!ascii) {
            if (std::optional<Header> h = headerOf(line)) {
                // Names by position are of use only where the cells are marked off.
                header = h->split == Split::Blank ? std::nullopt : std::move(h);
                ++out.headerRows;
                continue;
            }
        }
        Reading reading;
        if (header && splitOf(line) == header->split)
            reading = readByHeader(*header, line, tokens, cells);
        if (!reading.draw) {
            tokens.clear();
            scan(line, tokens);
            Reading free = readFreeLine(tokens);
            if (free.draw || reading.reason.isEmpty())
                reading = std::move(free);
        }
        if (reading.draw) {
            reading.draw->line = lineNumber;
            out.draws.push_back(*reading.draw);
        } else {
            out.unread.push_back({lineNumber, raw, reading.reason});
        }
    }
    return out;
}

} // namespace sorabako
