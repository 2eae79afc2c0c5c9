#include "history/importdraws.h"

#include <algorithm>
#include <optional>

namespace sorabako {

namespace {

// Beyond this many digits a value is no draw number or lottery number anyone writes.
constexpr int kMaxDigits = 9;

// Full-width ASCII (digits, letters, "，", "（", "／") and the ideographic blank as plain ones,
// so that the scanner below needs to know only ASCII.
QChar fold(QChar c) {
    const char16_t u = c.unicode();
    if (u >= 0xFF01 && u <= 0xFF5E)
        return QChar(static_cast<char16_t>(u - 0xFEE0));
    if (u == 0x3000)
        return QChar(u' ');
    return c;
}

QString folded(const QString& line) {
    QString out = line;
    for (QChar& c : out)
        c = fold(c);
    return out;
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// What stands between the parts of a line: blanks, commas of every kind, "=" of the history's
// own lines, quotes of CSV cells.
bool isSeparator(QChar c) {
    switch (c.unicode()) {
    case u',': case u'、': case u'=': case u':': case u';': case u'|': case u'"': case u'\'':
    case u'。':
        return true;
    default:
        return c.isSpace();
    }
}

struct Token {
    enum class Kind { Date, DrawNo, Number, Word, Junk };
    Kind kind = Kind::Word;
    int value = 0;       // DrawNo, Number
    bool paren = false;  // a Number written "(15)"
    QStringView text;    // Junk
};

class Scanner {
public:
    explicit Scanner(QStringView s) : s_(s) {}

    // The tokens of the whole text, in order.
    void scan(std::vector<Token>& out) {
        while (true) {
            while (i_ < s_.size() && isSeparator(s_[i_]))
                ++i_;
            if (i_ >= s_.size())
                return;
            out.push_back(next());
        }
    }

private:
    QChar at(qsizetype k) const { return k < s_.size() ? s_[k] : QChar(); }
    void skipBlanks() {
        while (i_ < s_.size() && s_[i_].isSpace())
            ++i_;
    }
    // Digits at the cursor: their count (0 for none) and value; too many digits give -1.
    int digits(int* value) {
        int count = 0;
        long long v = 0;
        while (i_ < s_.size() && isDigit(s_[i_])) {
            if (count < kMaxDigits + 1)
                v = v * 10 + (s_[i_].unicode() - u'0');
            ++count;
            ++i_;
        }
        *value = count > kMaxDigits ? -1 : static_cast<int>(v);
        return count;
    }

    Token word(qsizetype start) {
        // Up to the next separator or "(": "¥1,000" is junk, "本数字" a word.
        bool digit = false;
        while (i_ < s_.size() && !isSeparator(s_[i_]) && s_[i_] != u'(') {
            digit = digit || isDigit(s_[i_]);
            ++i_;
        }
        if (i_ == start)
            ++i_; // a "(" that opens nothing readable
        Token t;
        t.kind = digit ? Token::Kind::Junk : Token::Kind::Word;
        t.text = s_.mid(start, i_ - start);
        return t;
    }

    // After a year's digits: "/12/08", "-12-08", ".12.8" or "年12月8日"; true when it was a date.
    bool dateRest() {
        const qsizetype from = i_;
        int v = 0;
        const QChar sep = at(i_);
        if (sep == u'/' || sep == u'-' || sep == u'.') {
            ++i_;
            const int m = digits(&v);
            if (m >= 1 && m <= 2 && at(i_) == sep) {
                ++i_;
                const int d = digits(&v);
                if (d >= 1 && d <= 2)
                    return true;
            }
        } else if (sep == u'年') {
            ++i_;
            skipBlanks();
            const int m = digits(&v);
            skipBlanks();
            if (m >= 1 && m <= 2 && at(i_) == u'月') {
                ++i_;
                skipBlanks();
                const int d = digits(&v);
                skipBlanks();
                if (d >= 1 && d <= 2 && at(i_) == u'日') {
                    ++i_;
                    return true;
                }
            }
        }
        i_ = from;
        return false;
    }

    // Blanks, a number, blanks and `close` ("(15)", "第1401回" after their opening character);
    // nothing when they are not there (the position is then the caller's to set back).
    std::optional<int> numberClosedBy(QChar close) {
        skipBlanks();
        int v = 0;
        if (digits(&v) == 0)
            return std::nullopt;
        skipBlanks();
        if (at(i_) != close || v < 0)
            return std::nullopt;
        ++i_;
        return v;
    }

    Token next() {
        const qsizetype start = i_;
        const QChar c = s_[i_];
        Token t;
        if (c == u'(') {
            ++i_;
            if (const std::optional<int> v = numberClosedBy(u')')) {
                t.kind = Token::Kind::Number;
                t.value = *v;
                t.paren = true;
                return t;
            }
            // "(火)" after a date, or anything else in brackets: one word.
            i_ = start + 1;
            bool digit = false;
            while (i_ < s_.size() && s_[i_] != u')') {
                digit = digit || isDigit(s_[i_]);
                ++i_;
            }
            if (i_ < s_.size())
                ++i_;
            t.kind = digit ? Token::Kind::Junk : Token::Kind::Word;
            t.text = s_.mid(start, i_ - start);
            return t;
        }
        if (c == u'第') {
            ++i_;
            if (const std::optional<int> v = numberClosedBy(u'回')) {
                t.kind = Token::Kind::DrawNo;
                t.value = *v;
                return t;
            }
            i_ = start;
            return word(start);
        }
        if (isDigit(c)) {
            int v = 0;
            const int count = digits(&v);
            if (count == 4 && dateRest()) {
                t.kind = Token::Kind::Date;
                return t;
            }
            const qsizetype afterDigits = i_;
            skipBlanks();
            if (at(i_) == u'回' && v >= 0) {
                ++i_;
                t.kind = Token::Kind::DrawNo;
                t.value = v;
                return t;
            }
            i_ = afterDigits;
            if (v >= 0 && (i_ >= s_.size() || isSeparator(s_[i_]) || s_[i_] == u'(')) {
                t.kind = Token::Kind::Number;
                t.value = v;
                return t;
            }
            i_ = start;
            return word(start);
        }
        return word(start);
    }

    QStringView s_;
    qsizetype i_ = 0;
};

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
    ImportedDraw d;
    d.number = number;
    for (int k = 0; k < 5; ++k)
        d.main[static_cast<size_t>(k)] = main[static_cast<size_t>(k)];
    d.bonus = *bonus;
    for (const int n : main)
        if (n < 1 || n > 31) {
            r.reason = QStringLiteral("1～31でない数字があります(%1)").arg(n);
            return r;
        }
    if (d.bonus < 1 || d.bonus > 31) {
        r.reason = QStringLiteral("1～31でない数字があります(%1)").arg(d.bonus);
        return r;
    }
    std::sort(d.main.begin(), d.main.end());
    for (int k = 1; k < 5; ++k)
        if (d.main[static_cast<size_t>(k)] == d.main[static_cast<size_t>(k - 1)]) {
            r.reason = QStringLiteral("同じ数字が2度あります(%1)").arg(d.main[static_cast<size_t>(k)]);
            return r;
        }
    if (std::find(d.main.begin(), d.main.end(), d.bonus) != d.main.end()) {
        r.reason = QStringLiteral("ボーナス数字が本数字と同じです(%1)").arg(d.bonus);
        return r;
    }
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
    Scanner(cell).scan(tokens);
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
    Scanner(cell(h.draw)).scan(tokens);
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
            Scanner(line).scan(tokens);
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
