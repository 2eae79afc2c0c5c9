/*
 * Two static tables map Qt objectNames to what runs. kMenuCommands pairs each menu item with
 * either a function on Form1 or a WindowCommand that the window itself must carry out.
 * kEventHandlers pairs "control_event" names with lambdas that turn EventArgs into calls on the
 * logic. findMenuCommand and findEventHandler search these tables by exact, case-sensitive name
 * and return a pointer into them, or null when the name is absent.
 */
#include "app/qt/commands.h"

#include "app/startup.h"
#include "history/viewer.h"
#include "list/datafiles.h"
#include "list/listedit.h"
#include "list/memo.h"
#include "list/sorting.h"
#include "makers/amazing.h"
#include "makers/best25.h"
#include "makers/leastpopular.h"
#include "makers/manual.h"
#include "makers/marksheet.h"
#include "makers/oneortwo.h"
#include "makers/recommended.h"
#include "makers/semiauto.h"
#include "makers/strong.h"
#include "makers/weak.h"
#include "model/form1.h"
#include "wincheck/export.h"
#include "wincheck/wincheck.h"

#include <initializer_list>

namespace sorabako {

namespace {

// Gives キャンセル an entry that runs and does nothing, so the lookup finds it instead of returning
// null.
void doNothing(Form1&) {}

// Menu items by objectName. Items not listed do nothing.
const std::initializer_list<MenuCommand> kMenuCommands = {
    {"MnuDopen", &openDataCommand, WindowCommand::None},         // ﾃﾞｰﾀ 呼出し
    {"MnuDsave", &saveDataCommand, WindowCommand::None},         // ﾃﾞｰﾀ 保存
    {"MnuFclose", &exitCommand, WindowCommand::None},            // 終　了
    {"MnuYdatachk", &winCheckCommand, WindowCommand::None},      // 回数ﾁｪｯｸ
    {"MnuTbantoroku", &editHistoryCommand, WindowCommand::None}, // 番号登録
    {"MnuTbanadd", nullptr, WindowCommand::AddDraw},             // 当選番号の追加
    {"MnuTbancheck", nullptr, WindowCommand::HistoryCheck},      // 当選番号の点検
    {"MnuTbanimport", nullptr, WindowCommand::ImportDraws},      // 当選番号の取り込み
    {"MnuKounyu", nullptr, WindowCommand::Purchase},             // 購入の記録
    {"MnuShushi", nullptr, WindowCommand::Balance},              // 収支
    {"MnuKakuritsu", nullptr, WindowCommand::Odds},              // 当選確率
    {"MnuKensho", nullptr, WindowCommand::Backtest},             // 成績の検証
    {"MnuHdmake", &manualEntryCommand, WindowCommand::None},     // 手　動
    {"MnuSemiatmk", &semiAutoCommand, WindowCommand::None},      // 半自動
    {"mkrnd1", &strongRandom1Command, WindowCommand::None},      // 強ランダム１
    {"mkrnd2", &strongRandom2Command, WindowCommand::None},      // 強ランダム２
    {"mkjrnd1", &weakRandom1Command, WindowCommand::None},       // 弱ランダム１
    {"mkjrnd2", &weakRandom2Command, WindowCommand::None},       // 弱ランダム２
    {"mksprnd1", &amazingRandomCommand, WindowCommand::None},    // 驚異のﾗﾝﾀﾞﾑ
    {"mkmyoso", &recommendedRandomCommand, WindowCommand::None}, // 推奨ﾗﾝﾀﾞﾑ
    {"mk1or2", &oneOrTwoRandomCommand, WindowCommand::None},     // 1or2ﾗﾝﾀﾞﾑ
    {"mkninki", &leastPopularCommand, WindowCommand::None},      // 人気の少ない組合せ
    {"MnuWheel", nullptr, WindowCommand::Wheel},                 // 組合せ保証
    {"MnuMs1b1", &markSheetCommand, WindowCommand::None},        // Onebyone
    {"MnuGraph", nullptr, WindowCommand::NumberChart},           // 出現回数グラフ
    {"MnuTousenkin", nullptr, WindowCommand::PrizeChart},        // 当せん金の推移
    {"MnuKtoroku", nullptr, WindowCommand::Settings},            // 設定登録
    {"mnucopy1", &listCopy, WindowCommand::None},                // list: ｺﾋﾟｰ
    {"mnupaste1", &listPaste, WindowCommand::None},              // list: 貼付け
    {"mnudelete1", &listDelete, WindowCommand::None},            // list: 削除
    {"mnucopy2", &memoCopy, WindowCommand::None},                // memo: ｺﾋﾟｰ
    {"mnupaste2", &memoPaste, WindowCommand::None},              // memo: 貼付け
    {"mnudelete2", &memoDelete, WindowCommand::None},            // memo: 削除
    {"pmnu3save", &saveCsvCommand, WindowCommand::None},         // results: 保存(csv形式)
    {"pmnu3prt", &printCommand, WindowCommand::None},            // results: 印刷(Excel等)
    {"pmnu3cancell", &doNothing, WindowCommand::None},           // results: キャンセル
};

// Control events. Events not listed only show the model again.
const std::initializer_list<EventBinding> kEventHandlers = {
    {"HScroll1_Change", [](Form1& form, const EventArgs&) { scrollChanged(form); }},
    {"Command1_Click", [](Form1& form, const EventArgs&) { sortListCommand(form); }},
    {"Command2_Click", [](Form1& form, const EventArgs&) { toggleResultOrder(form); }},
    {"MSFlexGrid2_KeyPress",
     [](Form1& form, const EventArgs& e) { listKeyPress(form, QChar(e.keyAscii)); }},
    {"MSFlexGrid2_MouseDown", [](Form1& form, const EventArgs&) { listMouseDown(form); }},
    {"MSFlexGrid1_Click", [](Form1& form, const EventArgs&) { resultClick(form); }},
    {"MSFlexGrid3_Click",
     [](Form1& form, const EventArgs&) {
         // The clicked cell is read from the grid model when the event runs, not from EventArgs.
         panelClick(form, form.MSFlexGrid3.row(), form.MSFlexGrid3.col());
     }},
    {"Option1_Click", [](Form1& form, const EventArgs& e) { pickManualRow(form, e.index); }},
    {"Option2_Click", [](Form1& form, const EventArgs& e) { pickMarkRow(form, e.index); }},
    {"Option3_Click", [](Form1& form, const EventArgs& e) { best25Pick(form, e.index); }},
};

// Serves both tables, because both entry types have `name`. Names are compared as Latin-1, and the
// first match wins, so a duplicate name would never be reached. Copying an initializer_list does
// not copy its array, and the tables live at namespace scope, so the returned pointer stays valid
// for the whole run.
template <typename Entry>
const Entry* find(std::initializer_list<Entry> table, const QString& name) {
    for (const Entry& entry : table)
        if (name == QLatin1String(entry.name))
            return &entry;
    return nullptr;
}

} // namespace

const MenuCommand* findMenuCommand(const QString& name) {
    return find(kMenuCommands, name);
}

const EventBinding* findEventHandler(const QString& name) {
    return find(kEventHandlers, name);
}

} // namespace sorabako
