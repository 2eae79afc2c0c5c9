#include "app/qt/commands.h"

#include "makers/best25.h"
#include "wincheck/export.h"
#include "makers/marksheet.h"
#include "wincheck/wincheck.h"
#include "app/qt/mainwindow.h"
#include "app/startup.h"
#include "history/viewer.h"
#include "list/datafiles.h"
#include "list/listedit.h"
#include "list/memo.h"
#include "list/sorting.h"
#include "makers/amazing.h"
#include "makers/manual.h"
#include "makers/oneortwo.h"
#include "makers/recommended.h"
#include "makers/semiauto.h"
#include "makers/strong.h"
#include "makers/weak.h"
#include "model/form1.h"

#include <initializer_list>

namespace sorabako {

namespace {

void doNothing(Form1&) {}

// Menu items by objectName. Items not listed do nothing.
const std::initializer_list<MenuCommand> kMenuCommands = {
    {"MnuDopen", &openDataCommand, nullptr},                  // ﾃﾞｰﾀ 呼出し
    {"MnuDsave", &saveDataCommand, nullptr},                  // ﾃﾞｰﾀ 保存
    {"MnuFclose", &exitCommand, nullptr},                     // 終　了
    {"MnuYdatachk", &winCheckCommand, nullptr},               // 回数ﾁｪｯｸ
    {"MnuTbantoroku", &editHistoryCommand, nullptr},          // 番号登録
    {"MnuTbanadd", nullptr, &MainWindow::showAddDrawDialog},  // 当選番号の追加
    {"MnuTbancheck", nullptr, &MainWindow::showHistoryCheck}, // 当選番号の点検
    {"MnuTbanimport", nullptr, &MainWindow::showImportDraws}, // 当選番号の取り込み
    {"MnuKounyu", nullptr, &MainWindow::showPurchase},        // 購入の記録
    {"MnuShushi", nullptr, &MainWindow::showBalance},         // 収支
    {"MnuKakuritsu", nullptr, &MainWindow::showOdds},         // 当選確率
    {"MnuHdmake", &manualEntryCommand, nullptr},              // 手　動
    {"MnuSemiatmk", &semiAutoCommand, nullptr},               // 半自動
    {"mkrnd1", &strongRandom1Command, nullptr},               // 強ランダム１
    {"mkrnd2", &strongRandom2Command, nullptr},               // 強ランダム２
    {"mkjrnd1", &weakRandom1Command, nullptr},                // 弱ランダム１
    {"mkjrnd2", &weakRandom2Command, nullptr},                // 弱ランダム２
    {"mksprnd1", &amazingRandomCommand, nullptr},             // 驚異のﾗﾝﾀﾞﾑ
    {"mkmyoso", &recommendedRandomCommand, nullptr},          // 推奨ﾗﾝﾀﾞﾑ
    {"mk1or2", &oneOrTwoRandomCommand, nullptr},              // 1or2ﾗﾝﾀﾞﾑ
    {"MnuMs1b1", &markSheetCommand, nullptr},                 // Onebyone
    {"MnuGraph", nullptr, &MainWindow::showNumberChart},      // 出現回数グラフ
    {"MnuKtoroku", nullptr, &MainWindow::showSettingsDialog}, // 設定登録
    {"mnucopy1", &listCopy, nullptr},                         // list: ｺﾋﾟｰ
    {"mnupaste1", &listPaste, nullptr},                       // list: 貼付け
    {"mnudelete1", &listDelete, nullptr},                     // list: 削除
    {"mnucopy2", &memoCopy, nullptr},                         // memo: ｺﾋﾟｰ
    {"mnupaste2", &memoPaste, nullptr},                       // memo: 貼付け
    {"mnudelete2", &memoDelete, nullptr},                     // memo: 削除
    {"pmnu3save", &saveCsvCommand, nullptr},                  // results: 保存(csv形式)
    {"pmnu3prt", &printCommand, nullptr},                     // results: 印刷(Excel等)
    {"pmnu3cancell", &doNothing, nullptr},                    // results: キャンセル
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
         panelClick(form, form.MSFlexGrid3.row(), form.MSFlexGrid3.col());
     }},
    {"Option1_Click", [](Form1& form, const EventArgs& e) { pickManualRow(form, e.index); }},
    {"Option2_Click", [](Form1& form, const EventArgs& e) { pickMarkRow(form, e.index); }},
    {"Option3_Click", [](Form1& form, const EventArgs& e) { best25Pick(form, e.index); }},
};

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
