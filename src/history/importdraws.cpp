#include "history/importdraws.h"

#include "history/drawentry.h"
#include "history/importcolumns.h"
#include "history/importprizes.h"
#include "history/importtokens.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

namespace sorabako {

namespace {

using importcolumns::columnsText;
using importcolumns::Header;
using importcolumns::headerOf;
using importcolumns::Split;
using importcolumns::splitOf;
using importtokens::folded;
using importtokens::GameNames;
using importtokens::gamesNamed;
using importtokens::isTableWord;
using importtokens::otherGameReason;
using importtokens::scan;
using importtokens::Token;

// What a line showed besides the numbers: the layout its draw came in.
struct Marks {
    bool drawNo = false; // the draw number written as such (第N回, N回, No.N)
    bool dated = false;  // a date on the line
    bool operator==(const Marks&) const = default;
};

struct Reading {
    std::optional<ImportedDraw> draw;
    QString reason;
    Marks marks;
    bool otherGame = false; // more numbers than a draw of ours holds
};

Reading otherGameReading() {
    Reading r;
    r.reason = otherGameReason();
    r.otherGame = true;
    return r;
}

bool isBonusLabel(QStringView word) {
    return word.contains(u"ボーナス") || word.contains(u"ﾎﾞｰﾅｽ") ||
           word.compare(u"B", Qt::CaseInsensitive) == 0 ||
           word.compare(u"BONUS", Qt::CaseInsensitive) == 0;
}

// Too few or too many numbers: what was taken for what, so that a draw number taken from the
// wrong place shows ("4 を回として…").
QString numberCountReason(int number, bool marked, const std::vector<int>& main,
                          std::optional<int> bonus) {
    QStringList found;
    for (const int n : main)
        found.append(QString::number(n));
    if (bonus)
        found.append(QStringLiteral("(%1)").arg(*bonus));
    const QString head = marked ? QStringLiteral("第%1回のあとに").arg(number)
                                : QStringLiteral("%1 を回として、あとに").arg(number);
    return QStringLiteral("本数字5個とボーナス数字がそろっていません(%1数字%2個%3)")
        .arg(head, QString::number(found.size()),
             found.isEmpty() ? QString() : QStringLiteral(": ") + found.join(u' '));
}

// Checks the six numbers and orders the five; the reason when they are no draw.
Reading finish(int number, bool marked, const std::vector<int>& main, std::optional<int> bonus) {
    Reading r;
    if (main.size() != 5 || !bonus) {
        r.reason = numberCountReason(number, marked, main, bonus);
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
// neither), then five numbers and the bonus; dates and words anywhere are passed over. After the
// bonus only what shows that the numbers were another game's counts (a sixth main number taken
// for the bonus, a second bonus): a marked number, or a number after a bonus label that came
// after an unmarked bonus. Anything else there (prize counts, money, further columns) is not
// looked at.
Reading readFreeLine(std::span<const Token> tokens) {
    Reading r;
    Marks& marks = r.marks;
    marks.drawNo = std::any_of(tokens.begin(), tokens.end(),
                               [](const Token& t) { return t.kind == Token::Kind::DrawNo; });
    std::optional<int> number;
    std::vector<int> main;
    std::optional<int> bonus;
    const auto fails = [&r](QString reason) {
        r.reason = std::move(reason);
        return r;
    };
    bool plainBonus = false;   // the bonus unmarked: it may have been a sixth main number
    bool labelAfterIt = false; // a bonus label after that one
    for (const Token& t : tokens) {
        if (bonus) {
            if (t.kind == Token::Kind::Number && (t.paren || labelAfterIt))
                return otherGameReading();
            labelAfterIt =
                labelAfterIt || (plainBonus && t.kind == Token::Kind::Word && isBonusLabel(t.text));
            continue;
        }
        switch (t.kind) {
        case Token::Kind::Date:
            marks.dated = true;
            continue;
        case Token::Kind::Skip:
        case Token::Kind::Word:
            continue;
        case Token::Kind::Junk:
        case Token::Kind::Prize:
            // Before the draw number too: "D7" must not leave the next number to stand for it.
            return fails(
                QStringLiteral("数字として読めない欄があります「%1」").arg(t.text.toString()));
        case Token::Kind::DrawNo:
            if (number)
                return fails(QStringLiteral("回が2つあります"));
            number = t.value;
            continue;
        case Token::Kind::Number:
            if (!number) {
                if (marks.drawNo || t.paren)
                    return fails(QStringLiteral("回の前に数字があります"));
                number = t.value;
            } else if (main.size() < 5) {
                if (t.paren)
                    return fails(numberCountReason(*number, marks.drawNo, main, t.value));
                main.push_back(t.value);
            } else {
                bonus = t.value;
                plainBonus = !t.paren;
            }
            break;
        }
    }
    if (!number)
        return fails(QStringLiteral("回が読めません"));
    Reading done = finish(*number, marks.drawNo, main, bonus);
    done.marks = marks;
    return done;
}

// A row read by the header's columns, as a draw or the reason it is none; `row` gets the cells'
// prize figures.
Reading readByHeader(const Header& h, const QString& line, std::vector<Token>& tokens,
                     std::vector<QStringView>& cells, importcolumns::ColumnRow& row) {
    row = importcolumns::readByColumns(h, line, tokens, cells);
    if (row.otherGame)
        return otherGameReading();
    if (!row.reason.isEmpty())
        return {std::nullopt, row.reason, {}, false};
    return finish(*row.number, true, row.main, row.bonus);
}

// --- the text as a whole ---

// What the first reading made of a line; the text as a whole may change it.
enum class Role { Blank, Header, Draw, Unread, Part };

struct LineRead {
    Role role = Role::Blank;
    Reading reading;
    bool byHeader = false;     // read by a header row's columns
    bool underHeader = false;  // a row of a header's table, its cells marked off as the header's
    GameNames games;           // the games the line names
    bool otherGame = false;    // another game's results: so named, under its heading or by count
    bool startsRecord = false; // holds a draw number: where a record over several lines begins
    bool prize = false;        // a prize tier or a count of winners: its numbers are no draw's
    bool numbers = false;      // holds a number at all
    QString pageWord;          // the first word that belongs to no results table
    importprizes::LineFigures figures; // the prize figures the line gives
    QStringList prizeFaults;           // of the line's prize figures
    // Of a draw's line: the prize figures of its record and the lines they came from.
    PrizeRecord recordPrize;
    std::vector<int> prizeLines;
};

// Adds `from`'s figures to the record that starts at `draw`; a figure given twice differently
// is named on the line that gave the second one.
void addFigures(LineRead& draw, LineRead& from, int fromLine) {
    if (!from.figures.any)
        return;
    QStringList clash;
    importprizes::mergeFigures(draw.recordPrize, from.figures.figures, clash);
    if (!clash.isEmpty())
        from.prizeFaults.append(
            QStringLiteral("同じ回の%1が前の行と違います").arg(clash.join(QStringLiteral("・"))));
    draw.prizeLines.push_back(fromLine);
}

// The draw number named by a label before it, as in a vertical table: "回別  1391".
bool labelledDrawNo(std::span<const Token> tokens) {
    for (const Token& t : tokens) {
        if (t.kind != Token::Kind::Word)
            return false;
        if (t.text == u"回別" || t.text == u"回号" || t.text == u"開催回" || t.text == u"回")
            return true;
    }
    return false;
}

void noteTokens(LineRead& l, std::span<const Token> tokens) {
    for (const Token& t : tokens) {
        switch (t.kind) {
        case Token::Kind::DrawNo:
            l.startsRecord = true;
            break;
        case Token::Kind::Number:
            l.numbers = true;
            break;
        case Token::Kind::Prize:
            break;
        case Token::Kind::Word:
            // A game's name is a heading's or a table's, not page text.
            if (l.pageWord.isEmpty() && !isTableWord(t.text) && !gamesNamed(t.text).other)
                l.pageWord = t.text.toString();
            break;
        default:
            break;
        }
    }
    l.startsRecord = l.startsRecord || (l.numbers && labelledDrawNo(tokens));
    // A tier's line ("2等 3口 1,234,500円", "当せん口数 3口"): its first figure is a prize's.
    const auto figure = std::find_if(tokens.begin(), tokens.end(), [](const Token& t) {
        return t.kind == Token::Kind::DrawNo || t.kind == Token::Kind::Number ||
               t.kind == Token::Kind::Prize || t.kind == Token::Kind::Junk;
    });
    l.prize = figure != tokens.end() && figure->kind == Token::Kind::Prize;
}

QString pageWordReason(const QString& word) {
    return QStringLiteral(
               "当選番号の表にない言葉があります「%1」(ﾍﾟｰｼﾞの文字で、当選番号ではありません)")
        .arg(word);
}

QString marksText(const Marks& m) {
    if (m.drawNo && m.dated)
        return QStringLiteral("第N回と日付");
    return m.drawNo ? QStringLiteral("第N回") : QStringLiteral("日付");
}

// One line a draw: page text is no draw, and a draw line must show what most draw lines show
// (第N回, a date), so that a pager "1 2 3 4 5 6 7" among dated 第N回 lines is no draw 1.
QString keepToTheLayout(std::vector<LineRead>& read, const QString& columns) {
    std::array<int, 4> counts{};
    const auto index = [](const Marks& m) { return (m.drawNo ? 2 : 0) + (m.dated ? 1 : 0); };
    for (LineRead& l : read) {
        if (l.role == Role::Unread && l.numbers && !l.pageWord.isEmpty())
            l.reading.reason = pageWordReason(l.pageWord);
        if (l.role != Role::Draw)
            continue;
        if (!l.pageWord.isEmpty()) {
            l.role = Role::Unread;
            l.reading.reason = pageWordReason(l.pageWord);
        } else if (!l.byHeader) {
            ++counts[static_cast<size_t>(index(l.reading.marks))];
        }
    }
    // The most lines decide; on a tie, the layout that shows more.
    int best = 0;
    for (int k = 1; k < 4; ++k)
        if (counts[static_cast<size_t>(k)] >= counts[static_cast<size_t>(best)])
            best = k;
    const Marks layout{(best & 2) != 0, (best & 1) != 0};
    bool byHeader = false;
    for (LineRead& l : read) {
        byHeader = byHeader || (l.role == Role::Draw && l.byHeader);
        if (l.role != Role::Draw || l.byHeader)
            continue;
        const Marks& m = l.reading.marks;
        if ((layout.drawNo && !m.drawNo) || (layout.dated && !m.dated)) {
            l.role = Role::Unread;
            l.reading.reason =
                QStringLiteral("ほかの当選番号の行にある%1がありません").arg(marksText(layout));
        }
    }
    if (counts[static_cast<size_t>(best)] == 0)
        return byHeader ? columns : QString();
    QStringList parts;
    parts.append(layout.drawNo ? QStringLiteral("第N回") : QStringLiteral("回 (先頭の数字)"));
    if (layout.dated)
        parts.append(QStringLiteral("日付"));
    parts.append(QStringLiteral("本数字5個"));
    parts.append(QStringLiteral("ボーナス数字"));
    return QStringLiteral("1行に1回分: ") + parts.join(QStringLiteral("・")) +
           (byHeader ? QStringLiteral(" (見出し行の下は ") + columns + u')' : QString());
}

// A record over several lines runs from a line with its draw number to the next such line:
// its numbers are read in order across the lines; lines of prize tiers and money are passed
// over, and so are lines of page text (named when they hold numbers).
QString readRecords(const QStringList& lines, const std::vector<QString>& foldedLines,
                    std::vector<LineRead>& read) {
    std::vector<Token> all;
    int start = -1;
    const auto close = [&](int end) {
        if (start < 0)
            return;
        all.clear();
        for (int k = start; k < end; ++k) {
            LineRead& l = read[static_cast<size_t>(k)];
            if (l.role == Role::Blank || l.role == Role::Header)
                continue;
            if (k != start) {
                // The next game's heading, say: its numbers are no part of this record.
                if (l.games.other && l.pageWord.isEmpty()) {
                    l.role = Role::Unread;
                    l.reading.reason = otherGameReason();
                    continue;
                }
                if (l.prize || (!l.pageWord.isEmpty() && !l.numbers)) {
                    l.role = Role::Part;
                    continue;
                }
                if (!l.pageWord.isEmpty()) {
                    l.role = Role::Unread;
                    l.reading.reason = pageWordReason(l.pageWord);
                    continue;
                }
                l.role = Role::Part;
            }
            const QString& folded = foldedLines[static_cast<size_t>(k)];
            scan(folded.isNull() ? lines[k] : folded, all);
        }
        LineRead& first = read[static_cast<size_t>(start)];
        first.reading = first.otherGame ? otherGameReading() : readFreeLine(all);
        first.role = first.reading.draw ? Role::Draw : Role::Unread;
        if (first.role == Role::Draw)
            for (int k = start; k < end; ++k) {
                LineRead& l = read[static_cast<size_t>(k)];
                if (k == start || l.role == Role::Part)
                    addFigures(first, l, k + 1);
            }
        start = -1;
    };
    bool recordsBegan = false;
    for (int i = 0; i < static_cast<int>(read.size()); ++i) {
        LineRead& l = read[static_cast<size_t>(i)];
        if (l.role == Role::Blank || l.role == Role::Header)
            continue;
        if (l.startsRecord && l.pageWord.isEmpty()) {
            close(i);
            start = i;
            recordsBegan = true;
        } else if (!recordsBegan && l.role != Role::Unread) {
            // Above the first record: the page's head, never a draw.
            l.role = Role::Unread;
            l.reading.reason = l.pageWord.isEmpty()
                                   ? QStringLiteral("最初の第N回の行より前の行です")
                                   : pageWordReason(l.pageWord);
        } else if (!recordsBegan && l.numbers && !l.pageWord.isEmpty()) {
            l.reading.reason = pageWordReason(l.pageWord);
        }
    }
    close(static_cast<int>(read.size()));
    return QStringLiteral(
        "数行で1回分: 第N回の行から次の第N回の前まで (日付・等級・金額の行は飛ばす)");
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
    std::vector<LineRead> read(static_cast<size_t>(lines.size()));
    // The lines with full-width characters folded, kept for records over several lines.
    std::vector<QString> foldedLines(static_cast<size_t>(lines.size()));
    std::optional<Header> header;
    std::optional<Header> lastHeader;
    std::vector<Token> tokens;
    tokens.reserve(32);
    std::vector<QStringView> cells;
    int draws = 0;
    int recordStarts = 0;
    // The game of the last heading that named one: the lines after it are its results.
    bool otherScope = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& raw = lines[i];
        LineRead& l = read[static_cast<size_t>(i)];
        const bool ascii =
            std::all_of(raw.begin(), raw.end(), [](QChar c) { return c.unicode() < 0x80; });
        if (!ascii)
            foldedLines[static_cast<size_t>(i)] = folded(raw);
        const QString& line = ascii ? raw : foldedLines[static_cast<size_t>(i)];
        if (line.trimmed().isEmpty())
            continue;
        if (!ascii) {
            if (std::optional<Header> h = headerOf(line)) {
                // Names by position are of use only where the cells are marked off.
                header = h->split == Split::Blank ? std::nullopt : std::move(h);
                if (header)
                    lastHeader = header;
                ++out.headerRows;
                l.role = Role::Header;
                otherScope = false; // a table of its own begins
                continue;
            }
        }
        if (header && splitOf(line) == header->split) {
            l.underHeader = true;
            importcolumns::ColumnRow row;
            l.reading = readByHeader(*header, line, tokens, cells, row);
            l.byHeader = l.reading.draw.has_value();
            if (l.byHeader) {
                l.figures.figures = row.prize;
                l.figures.any = !row.prize.empty();
                l.prizeFaults = row.prizeFaults;
            }
        }
        // A row read by the header's columns is what the header says; the other columns may
        // hold anything a table holds. Nor is a row the header's cells show to be another
        // game's read otherwise.
        if (!l.byHeader) {
            tokens.clear();
            scan(line, tokens);
            noteTokens(l, tokens);
            l.figures = importprizes::lineFigures(line);
            if (!l.reading.otherGame) {
                Reading free = readFreeLine(tokens);
                if (free.draw || l.reading.reason.isEmpty() || free.otherGame)
                    l.reading = std::move(free);
            }
        }
        // Whose results: a row names its game itself (none: ours); any other line is the game's
        // that the last heading named. A heading names one game and holds no numbers (a list
        // of games, as a page's menu has, names none).
        l.games = gamesNamed(line);
        if (!l.underHeader && l.pageWord.isEmpty() && !l.numbers && l.games.ours != l.games.other)
            otherScope = l.games.other;
        l.otherGame = l.reading.otherGame || l.games.other ||
                      (!l.underHeader && otherScope && !l.games.ours && l.pageWord.isEmpty());
        if (l.otherGame) {
            l.reading.draw.reset();
            l.reading.reason = otherGameReason();
            l.byHeader = false;
        }
        l.role = l.reading.draw ? Role::Draw : Role::Unread;
        draws += l.role == Role::Draw ? 1 : 0;
        // A table's rows are no records over several lines, whatever they lack; nor do another
        // game's lines decide how ours are laid out.
        recordStarts += l.role == Role::Unread && l.startsRecord && l.pageWord.isEmpty() &&
                                !l.underHeader && !l.otherGame
                            ? 1
                            : 0;
    }
    // Most draw numbers stand on lines without their numbers: each draw spans several lines.
    out.layout = recordStarts > draws
                     ? readRecords(lines, foldedLines, read)
                     : keepToTheLayout(read, lastHeader ? columnsText(*lastHeader) : QString());

    const bool records = recordStarts > draws;
    if (!records) {
        // One line a draw: its own figures, and those of the prize lines right after it.
        LineRead* last = nullptr;
        for (size_t i = 0; i < read.size(); ++i) {
            LineRead& l = read[i];
            const int lineNumber = static_cast<int>(i) + 1;
            if (l.role == Role::Draw) {
                last = &l;
                addFigures(l, l, lineNumber);
            } else if (l.role == Role::Unread && l.figures.any && !l.startsRecord && !l.otherGame &&
                       l.pageWord.isEmpty()) {
                if (last) {
                    l.role = Role::Part;
                    addFigures(*last, l, lineNumber);
                } else {
                    l.reading.reason =
                        QStringLiteral("当せん金の行ですが、どの回の記録にも入っていません");
                }
            } else if (l.role != Role::Blank) {
                last = nullptr;
            }
        }
    }

    for (size_t i = 0; i < read.size(); ++i) {
        LineRead& l = read[i];
        const int lineNumber = static_cast<int>(i) + 1;
        for (const QString& fault : l.prizeFaults)
            out.prizeFaults.push_back({lineNumber, lines[static_cast<qsizetype>(i)], fault});
        switch (l.role) {
        case Role::Draw:
            l.reading.draw->line = lineNumber;
            l.reading.draw->byColumns = l.byHeader;
            out.draws.push_back(*l.reading.draw);
            if (!l.prizeLines.empty()) {
                importprizes::dropAmountsOfNoWinners(l.recordPrize);
                l.recordPrize.draw = l.reading.draw->number;
                out.prizes.push_back({l.recordPrize, lineNumber, l.prizeLines});
            }
            break;
        case Role::Unread:
            out.unread.push_back({lineNumber, lines[static_cast<qsizetype>(i)], l.reading.reason});
            break;
        case Role::Part:
            ++out.partLines;
            break;
        case Role::Blank:
        case Role::Header:
            break;
        }
    }
    return out;
}

} // namespace sorabako
