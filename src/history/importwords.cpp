/*
 * Sorts words into those of a draw record or results table and page text, and finds which games a
 * text names. isTableWord splits a word from its start into pieces from a fixed list that is built
 * once, taking at each position the first, and so longest, piece that matches case-insensitively;
 * it fails as soon as no piece fits. gamesNamed first checks that some character could begin a
 * game name. It then searches every occurrence of each name; some other games count only with
 * their digit after the name, and only when ミニ or MINI does not come right before it.
 */
#include "history/importwords.h"

#include "history/importtokens.h"

#include <algorithm>
#include <vector>

namespace sorabako::importtokens {

namespace {

// The words of results tables, longest first so that a longer one is taken whole.
const std::vector<QStringView>& tableWords() {
    static const std::vector<QStringView> words = [] {
        std::vector<QStringView> w = {
            u"キャリーオーバー",
            u"ｷｬﾘｰｵｰﾊﾞｰ",
            u"該当者なし",
            u"該当なし",
            u"ボーナス",
            u"ﾎﾞｰﾅｽ",
            u"本数字",
            u"数字",
            u"当せん",
            u"当選",
            u"番号",
            u"金額",
            u"賞金",
            u"販売",
            u"実績",
            u"売上",
            u"抽せん",
            u"抽選",
            u"開催",
            u"回別",
            u"回号",
            u"日付",
            u"曜日",
            u"結果",
            u"口数",
            u"等級",
            u"最新",
            u"一覧",
            u"速報",
            u"ミニロト",
            u"ﾐﾆﾛﾄ",
            u"ロト",
            u"ﾛﾄ",
            u"LOTO",
            u"MINI",
            u"BONUS",
            u"NO",
            u"B",
            u"令和",
            u"平成",
            u"昭和",
            u"なし",
            u"億",
            u"万",
            u"千",
            u"円",
            u"口",
            u"等",
            u"回",
            u"第",
            u"目",
            u"年",
            u"月",
            u"日",
            u"火",
            u"水",
            u"木",
            u"金",
            u"土",
            u"曜",
            u"元",
            u"組",
            u"本",
            u"数",
            u"額",
            u"者",
            u"-",
            u"―",
            u"ー",
            u"—",
            u"～",
            u"~",
            u"/",
            u"*",
            u"※",
            u"#",
            u"+",
            u".",
            u"(",
            u")",
            u"[",
            u"]",
            u"【",
            u"】",
            u"<",
            u">",
            u"〈",
            u"〉",
            u"《",
            u"》",
            u"「",
            u"」",
        };
        // The sort is stable, so words of equal length keep their listed order. isTableWord takes
        // the first match, so 本数字 is taken before 本 or 数字 can be.
        std::stable_sort(w.begin(), w.end(),
                         [](QStringView a, QStringView b) { return a.size() > b.size(); });
        return w;
    }();
    return words;
}

// Another game's name, and whether a digit must follow it (ロト6, not ロト第1391回) or not.
struct GameName {
    QStringView name;
    bool digit; // one of `digits` follows, and no further digit
    QStringView digits = {};
};

bool namedAt(QStringView text, const GameName& game, qsizetype at) {
    if (!game.digit)
        return true;
    const qsizetype end = at + game.name.size();
    // A name at the very end, or followed by a character outside `digits`, is not the other game.
    // "ロト6" names it; "ロト第1391回" does not.
    if (end >= text.size() || !game.digits.contains(text[end]))
        return false;
    // A second digit makes a longer number, so "ロト65" is not ロト6.
    if (end + 1 < text.size() && isDigit(text[end + 1]))
        return false;
    // "ミニロト6" would be ours, were it written.
    const QStringView before = text.first(at);
    return !(before.endsWith(u"ミニ") || before.endsWith(u"ﾐﾆ") ||
             before.endsWith(u"MINI", Qt::CaseInsensitive));
}

bool names(QStringView text, const GameName& game) {
    // Every occurrence is tried, because an early one can fail while a later one holds. In "ミニロト
    // ロト6", the ロト at 2 has a blank after it, but the one at 5 has 6 after it.
    for (qsizetype at = text.indexOf(game.name, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(game.name, at + 1, Qt::CaseInsensitive))
        if (namedAt(text, game, at))
            return true;
    return false;
}

} // namespace

GameNames gamesNamed(QStringView text) {
    // Most lines are draws of digits and separators: a look at each character first, and the
    // names are searched only where one of them can begin.
    const auto mayBegin = [](QChar c) {
        switch (c.unicode()) {
        case u'ミ':
        case u'ﾐ':
        case u'M':
        case u'm':
        case u'ロ':
        case u'ﾛ':
        case u'L':
        case u'l':
        case u'ナ':
        case u'ﾅ':
        case u'N':
        case u'n':
        case u'ビ':
        case u'ﾋ':
        case u'B':
        case u'b':
        case u'着':
        case u'ジ':
        case u'ｼ':
        case u'ス':
        case u'ｽ':
            return true;
        default:
            return false;
        }
    };
    // The lower-case letters are in the switch because names are searched case-insensitively. A
    // text with none of these characters leaves both flags false.
    if (std::none_of(text.begin(), text.end(), mayBegin))
        return {};
    static const GameName ours[] = {
        {u"ミニロト", false}, {u"ﾐﾆﾛﾄ", false}, {u"MINILOTO", false}, {u"MINI LOTO", false}};
    static const GameName others[] = {
        {u"ロト", true, u"67"}, {u"ﾛﾄ", true, u"67"}, {u"LOTO", true, u"67"},
        {u"ナンバーズ", false}, {u"ﾅﾝﾊﾞｰｽﾞ", false},  {u"NUMBERS", true, u"34"},
        {u"ビンゴ", false},     {u"ﾋﾞﾝｺﾞ", false},    {u"BINGO", true, u"5"},
        {u"着せかえ", false},   {u"ジャンボ", false}, {u"ｼﾞｬﾝﾎﾞ", false},
        {u"スクラッチ", false}, {u"ｽｸﾗｯﾁ", false},
    };
    GameNames found;
    // A flag is set by any name in its list, so a text that names ours and another game sets both.
    for (const GameName& g : ours)
        found.ours = found.ours || names(text, g);
    for (const GameName& g : others)
        found.other = found.other || names(text, g);
    return found;
}

QString otherGameReason() {
    return QStringLiteral("ほかのくじの結果です");
}

bool isTableWord(QStringView word) {
    const std::vector<QStringView>& words = tableWords();
    qsizetype p = 0;
    while (p < word.size()) {
        // Upper-casing the text's character lets the ASCII words, listed in capitals, match "loto"
        // or "No". The full compare below ignores case as well.
        const QChar first = word[p].toUpper();
        qsizetype matched = 0;
        for (const QStringView w : words) {
            // Words longer than what remains of the text are skipped before comparing. An empty
            // word counts as a table word, since the loop never runs.
            if (w[0] != first || w.size() > word.size() - p)
                continue;
            if (word.mid(p, w.size()).compare(w, Qt::CaseInsensitive) == 0) {
                matched = w.size();
                break;
            }
        }
        // Pieces are never undone. "抽せん日" splits into 抽せん and 日, and "前へ" fails at 前.
        if (matched == 0)
            return false;
        p += matched;
    }
    return true;
}

} // namespace sorabako::importtokens
