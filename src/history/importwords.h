#pragma once
// 当選番号の取り込み, the words: those that belong to a draw record or a results table, and the
// names of our game and of others, by which page text and other games' results are told apart
// from draws.

#include <QString>
#include <QStringView>

namespace sorabako::importtokens {

// Whether a word belongs to a draw record or a results table (本数字, ボーナス, 抽せん日, 回別,
// 該当なし, キャリーオーバー, a weekday, a game's name...); a line with any other word (前へ,
// 次へ, a page title, an ad, a copyright) is page text, never a draw.
bool isTableWord(QStringView word);

// The games a text names: ours (ミニロト) and others (ロト6, ロト7, ナンバーズ, ビンゴ5,
// 着せかえクジ, ジャンボ, スクラッチ). A results page or a table may hold several games' results.
struct GameNames {
    bool ours = false;
    bool other = false;
};
GameNames gamesNamed(QStringView text);

// What a line or a record of another game's results is named with.
QString otherGameReason();

} // namespace sorabako::importtokens
