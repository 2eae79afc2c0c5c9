#include "history/importtokens.h"

#include <algorithm>
#include <array>
#include <optional>

namespace sorabako::importtokens {

namespace {

// Beyond this many digits a value is no draw number or lottery number anyone writes.
constexpr int kMaxDigits = 9;

QChar fold(QChar c) {
    const char16_t u = c.unicode();
    if (u >= 0xFF01 && u <= 0xFF5E)
        return QChar(static_cast<char16_t>(u - 0xFEE0));
    if (u == 0x3000)
        return QChar(u' ');
    return c;
}

// What stands between the parts of a line: blanks, commas of every kind, "=" of the history's
// own lines, quotes of CSV cells, "・", and the closing brackets of what brackets held.
bool isSeparator(QChar c) {
    switch (c.unicode()) {
    case u',':
    case u'、':
    case u'=':
    case u':':
    case u';':
    case u'|':
    case u'"':
    case u'\'':
    case u'。':
    case u'・':
    case u'･':
    case u')':
    case u']':
    case u'】':
    case u'>':
    case u'〉':
    case u'》':
    // A heading's marks: "■ミニロト 第1400回" is the same text as "ミニロト 第1400回".
    case u'■':
    case u'□':
    case u'◆':
    case u'◇':
    case u'●':
    case u'○':
    case u'◎':
    case u'★':
    case u'☆':
    case u'▼':
    case u'▽':
    case u'▲':
    case u'△':
    case u'▶':
    case u'►':
    case u'◉':
        return true;
    default:
        return c.isSpace();
    }
}

// The closing bracket of an opening one, or the null character.
QChar closerOf(QChar open) {
    switch (open.unicode()) {
    case u'(':
        return QChar(u')');
    case u'[':
        return QChar(u']');
    case u'【':
        return QChar(u'】');
    case u'<':
        return QChar(u'>');
    case u'〈':
        return QChar(u'〉');
    case u'《':
        return QChar(u'》');
    default:
        return QChar();
    }
}

bool startsWithAny(QStringView s, std::initializer_list<QStringView> words, qsizetype* length) {
    for (const QStringView w : words)
        if (s.startsWith(w)) {
            *length = w.size();
            return true;
        }
    return false;
}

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
            next(out);
        }
    }

private:
    QChar at(qsizetype k) const { return k < s_.size() ? s_[k] : QChar(); }
    bool digitAt(qsizetype k) const { return isDigit(at(k)); }
    void skipBlanks() {
        while (i_ < s_.size() && s_[i_].isSpace())
            ++i_;
    }
    // Whether a number may end here: a separator, the end, or an opening bracket.
    bool endsValue(qsizetype k) const {
        return k >= s_.size() || isSeparator(s_[k]) || !closerOf(s_[k]).isNull();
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
    // Digits in groups of three ("1,391"), as in a draw number.
    int groupedDigits(int* value) {
        int count = digits(value);
        while (count > 0 && count <= kMaxDigits && at(i_) == u',' && digitAt(i_ + 1) &&
               digitAt(i_ + 2) && digitAt(i_ + 3) && !digitAt(i_ + 4)) {
            const int high = *value;
            ++i_;
            int low = 0;
            digits(&low);
            count += 3;
            *value = count > kMaxDigits ? -1 : high * 1000 + low;
        }
        return count;
    }

    static Token number(int value, bool marked = false) {
        Token t;
        t.kind = Token::Kind::Number;
        t.value = value;
        t.paren = marked;
        return t;
    }
    static Token ofKind(Token::Kind kind, int value = 0) {
        Token t;
        t.kind = kind;
        t.value = value;
        return t;
    }

    Token word(qsizetype start) {
        // Up to the next separator or bracket: "¥1,000" is money, "本数字" a word, "D7" junk. A
        // game's name glued to its draw number ("ミニロト第1391回") ends where 第 begins.
        bool digit = false;
        while (i_ < s_.size() && !isSeparator(s_[i_]) && closerOf(s_[i_]).isNull()) {
            if (i_ > start && s_[i_] == u'第' && digitAt(i_ + 1))
                break;
            digit = digit || isDigit(s_[i_]);
            ++i_;
        }
        if (i_ == start)
            ++i_;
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
            if (m >= 1 && m <= 2 && at(i_) == u'月' && monthDayRest())
                return true;
        }
        i_ = from;
        return false;
    }
    // After a month's digits and "月": "8日".
    bool monthDayRest() {
        ++i_;
        skipBlanks();
        int v = 0;
        const int d = digits(&v);
        skipBlanks();
        if (d >= 1 && d <= 2 && at(i_) == u'日') {
            ++i_;
            return true;
        }
        return false;
    }

    // Blanks, a number, blanks and `close` ("(15)", "第1401回" after their opening character);
    // nothing when they are not there (the position is then the caller's to set back).
    std::optional<int> numberClosedBy(QChar close, bool grouped = false) {
        skipBlanks();
        int v = 0;
        if ((grouped ? groupedDigits(&v) : digits(&v)) == 0)
            return std::nullopt;
        skipBlanks();
        if (at(i_) != close || v < 0)
            return std::nullopt;
        ++i_;
        return v;
    }

    // Money from the cursor's digits: "1,234,500円", "2億円", "1億2,345万円".
    bool money() {
        qsizetype k = i_;
        while (k < s_.size()) {
            const QChar ch = s_[k];
            if (isDigit(ch) || ch == u'億' || ch == u'万' || ch == u'千')
                ++k;
            else if (ch == u',' && k > i_ && isDigit(s_[k - 1]) && digitAt(k + 1) &&
                     digitAt(k + 2) && digitAt(k + 3))
                ++k;
            else
                break;
        }
        if (at(k) != u'円')
            return false;
        i_ = k + 1;
        return true;
    }

    // Numbers joined by "/", "-" or "." from `start`: a date when they make one (26/12/08,
    // 12/08), else each a number ("04-17-24-28-29"). False when they are neither.
    bool joined(qsizetype start, std::vector<Token>& out) {
        i_ = start;
        std::array<int, 8> parts{};
        std::array<int, 8> widths{};
        int count = 0;
        QChar sep;
        while (true) {
            int v = 0;
            const int width = digits(&v);
            if (width == 0 || v < 0 || count == static_cast<int>(parts.size()))
                return false;
            parts[static_cast<size_t>(count)] = v;
            widths[static_cast<size_t>(count)] = width;
            ++count;
            const QChar c = at(i_);
            if ((c == u'/' || c == u'-' || c == u'.') && (sep.isNull() || c == sep) &&
                digitAt(i_ + 1)) {
                sep = c;
                ++i_;
                continue;
            }
            break;
        }
        if (!endsValue(i_))
            return false;
        const auto month = [](int m) { return m >= 1 && m <= 12; };
        const auto day = [](int d) { return d >= 1 && d <= 31; };
        const bool date = (count == 3 && widths[0] <= 2 && month(parts[1]) && day(parts[2])) ||
                          (count == 2 && sep == u'/' && month(parts[0]) && day(parts[1]));
        if (date) {
            out.push_back(ofKind(Token::Kind::Date));
            return true;
        }
        for (int k = 0; k < count; ++k)
            out.push_back(number(parts[static_cast<size_t>(k)]));
        return true;
    }

    void next(std::vector<Token>& out) {
        const qsizetype start = i_;
        const QChar c = s_[i_];
        if (const QChar close = closerOf(c); !close.isNull()) {
            ++i_;
            if (const std::optional<int> v = numberClosedBy(close)) {
                out.push_back(number(*v, true));
                return;
            }
            // What the brackets hold: with digits (a date, 第N回) its parts are read as they
            // come and the brackets only separate; without ("(火)", "【速報】") one word.
            qsizetype k = start + 1;
            bool digit = false;
            while (k < s_.size() && s_[k] != close) {
                digit = digit || isDigit(s_[k]);
                ++k;
            }
            if (digit) {
                i_ = start + 1;
                return;
            }
            i_ = std::min(k + 1, s_.size());
            Token t;
            t.kind = Token::Kind::Word;
            t.text = s_.mid(start, i_ - start);
            out.push_back(t);
            return;
        }
        if (c == u'第') {
            ++i_;
            if (const std::optional<int> v = numberClosedBy(u'回', true)) {
                out.push_back(ofKind(Token::Kind::DrawNo, *v));
                return;
            }
            i_ = start;
            out.push_back(word(start));
            return;
        }
        // A bonus marked by a letter or a word: "B07", "+07", "ボーナス07".
        qsizetype label = 0;
        if (((c == u'B' || c == u'b' || c == u'+') && digitAt(i_ + 1)) ||
            ((c == u'ボ' || c == u'ﾎ') &&
             startsWithAny(s_.mid(i_), {u"ボーナス数字", u"ボーナス", u"ﾎﾞｰﾅｽ数字", u"ﾎﾞｰﾅｽ"},
                           &label) &&
             digitAt(i_ + label))) {
            i_ += label > 0 ? label : 1;
            int v = 0;
            digits(&v);
            if (v >= 0 && endsValue(i_)) {
                out.push_back(number(v, true));
                return;
            }
            i_ = start;
            out.push_back(word(start));
            return;
        }
        // "No.1391", "No1391", "№1391".
        if (((c == u'N' || c == u'n') && (at(i_ + 1) == u'o' || at(i_ + 1) == u'O')) || c == u'№') {
            i_ += c == u'№' ? 1 : 2;
            if (at(i_) == u'.')
                ++i_;
            skipBlanks();
            int v = 0;
            if (digitAt(i_) && groupedDigits(&v) > 0 && v >= 0 && endsValue(i_)) {
                out.push_back(ofKind(Token::Kind::DrawNo, v));
                return;
            }
            i_ = start;
            out.push_back(word(start));
            return;
        }
        // An era's date: 令和8年12月8日, 平成30年1月4日, R8.12.8.
        qsizetype era = 0;
        if (((c == u'令' || c == u'平' || c == u'昭') &&
             startsWithAny(s_.mid(i_), {u"令和", u"平成", u"昭和"}, &era)) ||
            ((c == u'R' || c == u'H' || c == u'S') && digitAt(i_ + 1) && (era = 1))) {
            i_ += era;
            skipBlanks();
            int v = 0;
            const bool first = at(i_) == u'元' ? (++i_, true) : digits(&v) >= 1;
            skipBlanks();
            if (first && dateRest()) {
                out.push_back(ofKind(Token::Kind::Date));
                return;
            }
            i_ = start;
            out.push_back(word(start));
            return;
        }
        if (c == u'¥' || c == u'￥' || c == u'\\') {
            ++i_;
            if (digitAt(i_)) {
                int v = 0;
                groupedDigits(&v);
                if (endsValue(i_) || at(i_) == u'円') {
                    if (at(i_) == u'円')
                        ++i_;
                    out.push_back(ofKind(Token::Kind::Skip));
                    return;
                }
            }
            i_ = start;
            out.push_back(word(start));
            return;
        }
        if (isDigit(c)) {
            if (money()) {
                out.push_back(ofKind(Token::Kind::Skip));
                return;
            }
            int v = 0;
            const int count = digits(&v);
            // A time after a date: "0:00", "20:00".
            if (count <= 2 && at(i_) == u':' && digitAt(i_ + 1) && digitAt(i_ + 2) &&
                !digitAt(i_ + 3)) {
                i_ += 3;
                out.push_back(ofKind(Token::Kind::Skip));
                return;
            }
            if (count == 4 && dateRest()) {
                out.push_back(ofKind(Token::Kind::Date));
                return;
            }
            if (count <= 2 && at(i_) == u'月') {
                const qsizetype month = i_;
                if (monthDayRest()) {
                    out.push_back(ofKind(Token::Kind::Date));
                    return;
                }
                i_ = month;
            }
            const qsizetype afterDigits = i_;
            skipBlanks();
            if (at(i_) == u'回' && v >= 0) {
                ++i_;
                out.push_back(ofKind(Token::Kind::DrawNo, v));
                return;
            }
            i_ = afterDigits;
            // A prize tier or a count of winners: "1等", "3口".
            if ((at(i_) == u'等' || at(i_) == u'口') && endsValue(i_ + 1)) {
                ++i_;
                Token t = ofKind(Token::Kind::Prize);
                t.text = s_.mid(start, i_ - start);
                out.push_back(t);
                return;
            }
            if (v >= 0 && endsValue(i_)) {
                out.push_back(number(v));
                return;
            }
            if (joined(start, out))
                return;
            i_ = start;
            out.push_back(word(start));
            return;
        }
        out.push_back(word(start));
    }

    QStringView s_;
    qsizetype i_ = 0;
};

} // namespace

QString folded(const QString& line) {
    QString out = line;
    for (QChar& c : out)
        c = fold(c);
    return out;
}

void scan(QStringView text, std::vector<Token>& out) {
    Scanner(text).scan(out);
}

} // namespace sorabako::importtokens
