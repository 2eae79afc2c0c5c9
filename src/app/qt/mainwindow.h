#pragma once
// The main window `Form1` on screen: a thin view over the model sorabako::Form1.
//
//   controls.cpp           the controls at their places, with captions, colours and fonts
//   menubar.cpp            the menu bar and the pop-up menus
//   mainwindowevents.cpp   widget events become model changes and control events
//   commands.cpp           which command a menu item or a control event runs
//   mainwindowshow.cpp     after every command the whole model is shown again
//   viewerscrollbar.cpp    the draw viewer's scroll bar, with the classic control's range
//   numberchartwindow.cpp  出現回数グラフ, a window of its own beside this one
//   wheelwindow.cpp        組合せ保証, the same
//
// No behaviour lives only in a widget: the commands work on the model, and the window shows it.

#include "app/qt/commands.h"
#include "app/qt/controls.h"
#include "app/qt/menubar.h"
#include "model/form1.h"

#include <QMainWindow>

#include <memory>

namespace sorabako {

class MenuShortcutGuard;
class NumberChartWindow;
class PrizeChartWindow;
class BalanceWindow;
class WheelWindow;
class BacktestWindow;
class GridView;
class QtPlatform;

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // The program: Qt's dialogs, with `startFolder` as its start folder (the command line chose
    // it). The start-up runs here, so a first run's message box shows before the window does.
    explicit MainWindow(const QString& startFolder, QWidget* parent = nullptr);
    // The same with a platform of the caller's (tests script its answers).
    MainWindow(Platform& platform, const QString& startFolder, QWidget* parent = nullptr);
    ~MainWindow() override;

    Form1& form() { return form_; }
    const Controls& controls() const { return ui_; }
    const Menus& menus() const { return menus_; }

    // Runs a menu item's command by the item's objectName, then shows the model.
    void runMenuCommand(const QString& name);
    // Runs a control event's handler ("MSFlexGrid2_KeyPress"), then shows the model.
    void runEvent(const QString& name, const EventArgs& args = {});
    // Pushes all of the model into the widgets.
    void showModel();
    // Opens the dialog or window a menu item names.
    void openWindow(WindowCommand which);

    // 設定登録: the settings dialog, modal.
    void showSettingsDialog();
    // 当選番号の追加: the dialog that adds the newest draw, modal.
    void showAddDrawDialog();
    // 当選番号の点検: the history's faulty lines, in a dialog they can be copied from.
    void showHistoryCheck();
    // 当選番号の取り込み: past draws from the clipboard or a file, modal, previewed before OK.
    void showImportDraws();
    void showDrawsAdded();
    // 出現回数グラフ: opens the chart window beside this one (or brings it back) and reloads it.
    void showNumberChart();
    // The chart window once it has been opened, else null.
    NumberChartWindow* numberChartWindow() const { return chartWindow_; }
    void showPrizeChart();
    PrizeChartWindow* prizeChartWindow() const { return prizeChartWindow_; }
    // 購入の記録: which rows of the list were bought, for which draws, modal.
    void showPurchase();
    // 収支: opens the balance window beside this one (or brings it back) and reloads it.
    void showBalance();
    BalanceWindow* balanceWindow() const { return balanceWindow_; }
    // 当選確率: the exact chances of the list's valid rows, in a dialog they can be copied from.
    void showOdds();
    // 組合せ保証: opens the wheel window beside this one (or brings it back).
    void showWheel();
    WheelWindow* wheelWindow() const { return wheelWindow_; }
    // 成績の検証: opens the window beside this one (or brings it back) and walks anew.
    void showBacktest();
    BacktestWindow* backtestWindow() const { return backtestWindow_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MainWindow(std::unique_ptr<QtPlatform> platform, const QString& startFolder, QWidget* parent);
    void setUpWindow(const QString& startFolder);
    void fixSizeAndCentre();
    void afterCommand();

    // mainwindowevents.cpp
    void connectEvents();
    void connectGrid(GridView* grid, const QString& name, QMenu* popup);
    bool memoMouseEvent(QEvent* event);
    void memoEdited();
    void memoSelectionMoved();
    void scrollMoved(int value);

    // mainwindowshow.cpp
    void showMemo();

    std::unique_ptr<Platform> ownPlatform_; // only when the window made its own
    Form1 form_;
    Controls ui_;
    Menus menus_;
    MenuShortcutGuard* shortcutGuard_ = nullptr;
    NumberChartWindow* chartWindow_ = nullptr;     // a child, so it closes with the program
    PrizeChartWindow* prizeChartWindow_ = nullptr; // the same
    BalanceWindow* balanceWindow_ = nullptr;       // the same
    WheelWindow* wheelWindow_ = nullptr;           // the same
    BacktestWindow* backtestWindow_ = nullptr;     // the same
    // Shows a window of its own, placed beside this one and wholly on the screen each time it
    // opens; one already open only comes to the front.
    void showBeside(QWidget* window);
    // Commands and control events running, nested ones included: while one waits on a box
    // another may start from that box's event loop.
    int commandDepth_ = 0;

    // What the memo widget shows, so that only the model's own changes are pushed into it.
    MemoState shownMemo_;
    bool memoSyncing_ = false;
};

} // namespace sorabako
