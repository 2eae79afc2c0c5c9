#pragma once
// The menu bar and the three pop-up menus, built from one table in the order of the menu editor.

#include <QList>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace sorabako {

struct Menus {
    QList<QAction*> commands;   // every item that runs a command, in the bar or in a pop-up
    QMenu* mnupopup1 = nullptr; // the list's menu
    QMenu* mnupopup2 = nullptr; // the memo's menu
    QMenu* mnupopup3 = nullptr; // the result grid's menu
};

// Fills `bar`; the pop-up menus belong to `owner` and stay out of the bar.
Menus buildMenus(QMenuBar* bar, QWidget* owner);

} // namespace sorabako
