#pragma once
// The command table: which function a menu item or a control event runs. Adding a command is one
// line in commands.cpp. The window runs the entry, shows the model again and ends the program
// when the command asked for it.

#include <QString>

namespace sorabako {

class Form1;

// The arguments a control event carries, in the classic codes.
struct EventArgs {
    int index = -1;   // index in a group of controls: Option1(3) gives 3
    int button = 0;   // mouse button: 1 left, 2 right, 4 middle
    int shift = 0;    // 1 Shift, 2 Ctrl, 4 Alt
    int keyAscii = 0; // the character of a key press
};

using FormCommand = void (*)(Form1&);
using EventHandler = void (*)(Form1&, const EventArgs&);

// A command that needs the window itself: a dialog or a window of its own, which the main
// window opens.
enum class WindowCommand {
    None,
    Settings,     // 設定登録
    AddDraw,      // 当選番号の追加
    HistoryCheck, // 当選番号の点検
    ImportDraws,  // 当選番号の取り込み
    Purchase,     // 購入の記録
    Balance,      // 収支
    Odds,         // 当選確率
    NumberChart,  // 出現回数グラフ
    PrizeChart,   // 当せん金の推移
    Wheel,        // 組合せ保証
    Backtest,     // 成績の検証
};

// A menu item's command: a command of the logic, or one that needs the window itself.
struct MenuCommand {
    const char* name; // objectName of the menu item
    FormCommand run = nullptr;
    WindowCommand window = WindowCommand::None;
};

// A control event: the control's name, "_" and the event's name ("HScroll1_Change").
struct EventBinding {
    const char* name;
    EventHandler run = nullptr;
};

// Null when the menu item or event has no command (yet).
const MenuCommand* findMenuCommand(const QString& name);
const EventBinding* findEventHandler(const QString& name);

} // namespace sorabako
