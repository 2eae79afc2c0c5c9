#pragma once
// The command table: which function a menu item or a control event runs. Adding a command is one
// line in commands.cpp. The window runs the entry, shows the model again and ends the program
// when the command asked for it.

#include <QString>

namespace sorabako {

class Form1;
class MainWindow;

// The arguments a control event carries, in the classic codes.
struct EventArgs {
    int index = -1;    // index in a group of controls: Option1(3) gives 3
    int button = 0;    // mouse button: 1 left, 2 right, 4 middle
    int shift = 0;     // 1 Shift, 2 Ctrl, 4 Alt
    int keyAscii = 0;  // the character of a key press
};

using FormCommand = void (*)(Form1&);
using WindowCommand = void (MainWindow::*)();
using EventHandler = void (*)(Form1&, const EventArgs&);

// A menu item's command: a command of the logic, or one that needs the window itself.
struct MenuCommand {
    const char* name;  // objectName of the menu item
    FormCommand run = nullptr;
    WindowCommand slot = nullptr;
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
