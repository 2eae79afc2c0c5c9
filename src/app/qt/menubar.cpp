/*
 * Builds the menu bar and the three pop-up menus from one table read top to bottom. buildMenus
 * keeps the menu that is open at each depth; every line goes into the open menu one level up,
 * becoming a top-level menu, a submenu, a separator or a command item. Each menu and action gets
 * its table name as its objectName, and only command items are collected, so a command can be
 * found and run by name.
 */
#include "app/qt/menubar.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <iterator>

namespace sorabako {

namespace {

// One line of the menu editor: the depth (0 a top-level menu, 1 its item, 2 an item of a
// submenu), the name, the caption ("-" a separator line) and the shortcut.
struct MenuLine {
    int depth;
    const char* name;
    const char* caption;
    // An empty string gives an empty key sequence, so the item has no shortcut.
    const char* shortcut = "";
    bool inBar = true; // top-level menus only: false for the pop-up menus
};

const MenuLine kMenuLines[] = {
    {0, "MnuFile", "◇ ファイル(&F)"},
    {1, "MnuDopen", "ﾃﾞｰﾀ 呼出し", "Ctrl+O"},
    {1, "MnuKugiri1", "-"},
    {1, "MnuDsave", "ﾃﾞｰﾀ 保存", "Ctrl+S"},
    {1, "MnuKugiri2", "-"},
    {1, "MnuFclose", "終　了", "Ctrl+X"},
    {0, "MnuTbango", "◇ 当  選(&T)"},
    {1, "MnuYdatachk", "回数ﾁｪｯｸ", "Ctrl+C"},
    {1, "Mnukugiri3", "-"},
    {1, "MnuTbantoroku", "番号登録", "Ctrl+T"},
    {1, "MnuKugiri6", "-"},
    {1, "MnuTbanadd", "当選番号の追加", "Ctrl+N"},
    {1, "MnuKugiri7", "-"},
    {1, "MnuTbancheck", "当選番号の点検", "Ctrl+E"},
    {1, "MnuKugiri9", "-"},
    {1, "MnuTbanimport", "当選番号の取り込み", "Ctrl+R"},
    {1, "MnuKugiri10", "-"},
    {1, "MnuKounyu", "購入の記録", "Ctrl+B"},
    {1, "MnuKugiri11", "-"},
    {1, "MnuShushi", "収支", "Ctrl+L"},
    {1, "MnuKugiri12", "-"},
    {1, "MnuKakuritsu", "当選確率", "Ctrl+D"},
    {1, "MnuKugiri14", "-"},
    {1, "MnuKensho", "成績の検証", "Ctrl+F"},
    {0, "MnuDmake", "◇ データ作成(&M)"},
    {1, "MnuHdmake", "手　動", "Ctrl+H"},
    {1, "MnuKugiri4", "-"},
    {1, "MnuSemiatmk", "半自動", "Ctrl+W"},
    {1, "MnuKugiri5", "-"},
    {1, "MnuAtmake", "自　動"},
    {2, "mkrnd1", "強ランダム１", "Ctrl+P"},
    {2, "kugiri41", "-"},
    {2, "mkrnd2", "強ランダム２", "Ctrl+Q"},
    {2, "kugiri42", "-"},
    {2, "mkjrnd1", "弱ランダム１", "Ctrl+I"},
    {2, "kugiri43", "-"},
    {2, "mkjrnd2", "弱ランダム２", "Ctrl+J"},
    {2, "kugiri44", "-"},
    {2, "mksprnd1", "驚異のﾗﾝﾀﾞﾑ", "Ctrl+V"},
    {2, "kugiri45", "-"},
    {2, "mkmyoso", "推奨ﾗﾝﾀﾞﾑ", "Ctrl+Y"},
    {2, "kugiri46", "-"},
    {2, "mk1or2", "1or2ﾗﾝﾀﾞﾑ", "Ctrl+Z"},
    {2, "kugiri47", "-"},
    {2, "mkninki", "人気の少ない組合せ", "Ctrl+Shift+P"},
    {1, "MnuKugiri13", "-"},
    {1, "MnuWheel", "組合せ保証", "Ctrl+U"},
    {0, "MnuMseet", "◇ マークシート図(&H)"},
    {1, "MnuMs1b1", "Onebyone", "Ctrl+M"},
    {1, "MnuKugiri8", "-"},
    {1, "MnuGraph", "出現回数グラフ", "Ctrl+G"},
    {1, "MnuTousenkin", "当せん金の推移", "Ctrl+Shift+G"},
    {0, "MnuKsettei", "◇ 環境設定･他(&K)"},
    {1, "MnuKtoroku", "設定登録", "Ctrl+K"},
    {0, "mnupopup1", "◇ PopupMenu1", "", false},
    {1, "mnucopy1", "ｺﾋﾟｰ"},
    {1, "kugiri61", "-"},
    {1, "mnupaste1", "貼付け"},
    {1, "kugiri62", "-"},
    {1, "mnudelete1", "削除"},
    {0, "mnupopup2", "◇ PopupMenu2", "", false},
    {1, "mnucopy2", "ｺﾋﾟｰ"},
    {1, "kugiri71", "-"},
    {1, "mnupaste2", "貼付け"},
    {1, "kugiri72", "-"},
    {1, "mnudelete2", "削除"},
    {0, "mnupopup3", "◇ PopupMenu3", "", false},
    {1, "pmnu3save", "保存(csv形式)"},
    {1, "kugiri81", "-"},
    {1, "pmnu3prt", "印刷(Excel等)"},
    {1, "kugiri82", "-"},
    {1, "pmnu3cancell", "キャンセル"},
};

// The menu and the action that opens it share the name, so a lookup by objectName finds either
// one.
QMenu* newMenu(const MenuLine& line, QWidget* parent) {
    auto* menu = new QMenu(QString::fromUtf8(line.caption), parent);
    menu->setObjectName(QLatin1String(line.name));
    menu->menuAction()->setObjectName(QLatin1String(line.name));
    return menu;
}

} // namespace

Menus buildMenus(QMenuBar* bar, QWidget* owner) {
    Menus menus;
    constexpr int kLines = static_cast<int>(std::size(kMenuLines));
    QMenu* parents[3] = {nullptr, nullptr, nullptr}; // the open menu at each depth
    for (int i = 0; i < kLines; ++i) {
        const MenuLine& line = kMenuLines[i];
        // A line followed by a deeper one opens a submenu: "MnuAtmake" (1) is followed by "mkrnd1"
        // (2), so it becomes a menu rather than a command.
        const bool hasItems = i + 1 < kLines && kMenuLines[i + 1].depth > line.depth;
        if (line.depth == 0) {
            QMenu* menu = newMenu(line, owner);
            if (line.inBar)
                bar->addMenu(menu);
            // A new top-level menu replaces the depth-1 parent, so the following items go into it
            // and not into the previous menu.
            parents[1] = menu;
            const QString name = QLatin1String(line.name);
            // The pop-ups are kept by name because the window opens them itself on right-button
            // presses rather than through the bar.
            if (name == QLatin1String("mnupopup1"))
                menus.mnupopup1 = menu;
            else if (name == QLatin1String("mnupopup2"))
                menus.mnupopup2 = menu;
            else if (name == QLatin1String("mnupopup3"))
                menus.mnupopup3 = menu;
            continue;
        }
        QMenu* parent = parents[line.depth];
        // A submenu is neither a command nor a separator, so it stays out of `commands`.
        if (hasItems) {
            QMenu* submenu = newMenu(line, parent);
            parent->addMenu(submenu);
            parents[line.depth + 1] = submenu;
            continue;
        }
        QAction* action = nullptr;
        // Separators get a name too, but stay out of `commands`, so no command is ever connected
        // to them.
        if (qstrcmp(line.caption, "-") == 0) {
            action = parent->addSeparator();
        } else {
            action = parent->addAction(QString::fromUtf8(line.caption));
            action->setShortcut(QKeySequence(QString::fromLatin1(line.shortcut)));
            // `commands` keeps table order, with pop-up items after the bar's items.
            menus.commands.append(action);
        }
        action->setObjectName(QLatin1String(line.name));
    }
    return menus;
}

} // namespace sorabako
