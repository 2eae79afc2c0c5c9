#include "app/qt/commands.h"

#include "app/form1.h"
#include "app/qt/mainwindow.h"
#include "analysis/wincheck.h"
#include "app/startup.h"
#include "history/viewer.h"
#include "makers/strong.h"

#include <initializer_list>

namespace sorabako {

namespace {

// Menu items by objectName. Items not listed do nothing.
const std::initializer_list<MenuCommand> kMenuCommands = {
    {"MnuFclose", &exitCommand, nullptr},                        // 終　了
    {"MnuYdatachk", &winCheckCommand, nullptr},                  // 回数ﾁｪｯｸ
    {"MnuTbantoroku", &editHistoryCommand, nullptr},             // 番号登録
    {"mkrnd1", &strongRandom1Command, nullptr},                  // 強ランダム１
    {"mkrnd2", &strongRandom2Command, nullptr},                  // 強ランダム２
    {"MnuKtoroku", nullptr, &MainWindow::showSettingsDialog},   // 設定登録
};

// Control events. Events not listed only show the model again.
const std::initializer_list<EventBinding> kEventHandlers = {
    {"HScroll1_Change", [](Form1& form, const EventArgs&) { scrollChanged(form); }},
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
