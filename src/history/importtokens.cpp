#include "history/importtokens.h"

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
