/*
 * Builds the main window over the form model `form_`: the menus, the controls, a guard for the
 * menu shortcuts, the event connections and a fixed, centred size, and then runs the program's
 * startup. Menu commands and control events go through runMenuCommand and runEvent. These count
 * how deeply commands are nested and then call afterCommand, which redraws the model and closes
 * the window only once the outermost command has returned. A menu command without its own function
 * opens a window instead: modal dialogs run through exec, while the chart, balance, backtest and
 * wheel windows are made once, kept as members and placed beside this window each time they open.
 */
#include "app/qt/mainwindow.h"

#include "app/drawsadded.h"
#include "app/qt/dialogs/adddrawdialog.h"
#include "app/qt/dialogs/importdrawsdialog.h"
#include "app/qt/dialogs/purchasedialog.h"
#include "app/qt/dialogs/settingsdialog.h"
#include "app/qt/dialogs/textreportdialog.h"
#include "app/qt/grid/gridview.h"
#include "app/qt/look.h"
#include "app/qt/qtplatform.h"
#include "app/qt/shortcutguard.h"
#include "app/qt/twips.h"
#include "app/qt/windows/backtestwindow.h"
#include "app/qt/windows/balancewindow.h"
#include "app/qt/windows/numberchartwindow.h"
#include "app/qt/windows/prizechartwindow.h"
#include "app/qt/windows/wheelwindow.h"
#include "app/settingsmodel.h"
#include "app/startup.h"
#include "app/windowplacement.h"
#include "history/adddraw.h"
#include "history/historycheck.h"
#include "history/importcommand.h"
#include "purchases/balance.h"
#include "purchases/odds.h"
#include "purchases/purchase.h"

#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>

#include <algorithm>

namespace sorabako {

namespace {
// The window's size as laid out, menu bar included.
constexpr int kWindowWidthTwips = 11940;
constexpr int kWindowHeightTwips = 7635;
// Room left under the lowest control.
constexpr int kBottomMarginTwips = 120;
} // namespace

// Delegates to the owning constructor with a new QtPlatform.
MainWindow::MainWindow(const QString& startFolder, QWidget* parent)
    : MainWindow(std::make_unique<QtPlatform>(), startFolder, parent) {}

// `form_` is made from `*platform`, and the hook is set, before the pointer is moved into
// `ownPlatform_`; after the move `platform` is null, so these uses must come first.
MainWindow::MainWindow(std::unique_ptr<QtPlatform> platform, const QString& startFolder,
                       QWidget* parent)
    : QMainWindow(parent), form_(*platform) {
    // Before any dialog opens, the window shows the model's current state, so the dialog opens
    // over up-to-date controls.
    platform->setBeforeDialog([this] {
        // `ui_.area` is unset until buildControls has filled `ui_`; a dialog that opens before
        // that skips the redraw.
        if (ui_.area)
            showModel();
    });
    ownPlatform_ = std::move(platform);
    setUpWindow(startFolder);
}

// The platform belongs to the caller, and no before-dialog hook is set on it.
MainWindow::MainWindow(Platform& platform, const QString& startFolder, QWidget* parent)
    : QMainWindow(parent), form_(platform) {
    setUpWindow(startFolder);
}

MainWindow::~MainWindow() = default;

// Order matters: the controls must exist before the guard and the connections reach them, and
// startup runs only once events are connected; showModel then draws whatever startup left in the
// form.
void MainWindow::setUpWindow(const QString& startFolder) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kAppName);
    // A fixed single border: minimize and close, no maximize.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("area"));
    area->setFont(namedFont(kPGothic, 9));
    setCentralWidget(area);
    menus_ = buildMenus(menuBar(), this);
    ui_ = buildControls(area, form_);

    // The menu's command actions are guarded in the text box and in all five grids.
    shortcutGuard_ = new MenuShortcutGuard(menus_.commands, this);
    shortcutGuard_->guard(ui_.Text1);
    for (GridView* grid :
         {ui_.MSFlexGrid1, ui_.MSFlexGrid2, ui_.MSFlexGrid3, ui_.MSFlexGrid4, ui_.MSFlexGrid5})
        shortcutGuard_->guard(grid);
    connectEvents();
    // Runs after buildMenus, because the menu bar's height is part of the height needed.
    fixSizeAndCentre();

    startup(form_, startFolder);
    showModel();
}

void MainWindow::fixSizeAndCentre() {
    // At 96 dpi, 1440 twips to the inch, 11940 twips is 796 pixels.
    const int width = twipsToPixels(kWindowWidthTwips, logicalDpiX());
    // The menu bar's height depends on its font; the controls below it must all show.
    const int needed = menuBar()->sizeHint().height() +
                       twipsToPixels(kControlsBottomTwips + kBottomMarginTwips, logicalDpiY());
    // The laid-out height, unless the menu bar and controls need more.
    const int height = std::max(twipsToPixels(kWindowHeightTwips, logicalDpiY()), needed);
    setFixedSize(width, height);
    // Centred on the screen's available area; without a screen the window stays where it was
    // placed.
    if (const QScreen* s = screen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(s->availableGeometry().center());
        move(frame.topLeft());
    }
}

namespace {
// Counts a running command for as long as it runs.
class Running {
public:
    explicit Running(int& depth) : depth_(depth) { ++depth_; }
    ~Running() { --depth_; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

private:
    int& depth_;
};
} // namespace

// The inner block ends before afterCommand, so the depth is already back to its outer value when
// closing is checked.
void MainWindow::runMenuCommand(const QString& name) {
    {
        const Running running(commandDepth_);
        // An unknown name runs nothing, but the model is still redrawn.
        if (const MenuCommand* command = findMenuCommand(name)) {
            if (command->run)
                command->run(form_);
            else
                openWindow(command->window);
        }
    }
    afterCommand();
}

void MainWindow::runEvent(const QString& name, const EventArgs& args) {
    {
        const Running running(commandDepth_);
        // A missing handler, or one with no function, is ignored.
        if (const EventBinding* handler = findEventHandler(name); handler && handler->run)
            handler->run(form_, args);
    }
    afterCommand();
}

void MainWindow::openWindow(WindowCommand which) {
    switch (which) {
    case WindowCommand::None:
        break;
    case WindowCommand::Settings:
        showSettingsDialog();
        break;
    case WindowCommand::AddDraw:
        showAddDrawDialog();
        break;
    case WindowCommand::HistoryCheck:
        showHistoryCheck();
        break;
    case WindowCommand::ImportDraws:
        showImportDraws();
        break;
    case WindowCommand::Purchase:
        showPurchase();
        break;
    case WindowCommand::Balance:
        showBalance();
        break;
    case WindowCommand::Odds:
        showOdds();
        break;
    case WindowCommand::NumberChart:
        showNumberChart();
        break;
    case WindowCommand::PrizeChart:
        showPrizeChart();
        break;
    case WindowCommand::Wheel:
        showWheel();
        break;
    case WindowCommand::Backtest:
        showBacktest();
        break;
    }
}

// Each command, even one that ran nothing, is followed by a redraw of the whole model.
void MainWindow::afterCommand() {
    showModel();
    // The program ends once the outermost command has returned: a box an outer command still
    // shows must not lose its window.
    if (form_.closeRequested && commandDepth_ == 0)
        close();
}

void MainWindow::showSettingsDialog() {
    openSettingsDialog(form_);
    // openSettingsDialog prepares the form and decides, through `Dialog.visible`, whether the
    // dialog is shown at all.
    if (!form_.Dialog.visible)
        return;
    SettingsDialog dialog(form_, this);
    dialog.exec();
}

void MainWindow::showAddDrawDialog() {
    // No model means the command stopped before the dialog; nothing is shown.
    std::optional<AddDrawModel> model = openAddDraw(form_);
    if (!model)
        return;
    AddDrawDialog dialog(form_, *model, this);
    if (dialog.exec() == QDialog::Accepted)
        showDrawsAdded();
}

// The views follow the draws a dialog added: the viewer, the statistics, results on screen, and
// an open chart at once, not only after 更新.
void MainWindow::showDrawsAdded() {
    // Runs only after an accepted dialog; a cancelled one leaves the views as they were.
    afterDrawsAdded(form_);
    if (chartWindow_)
        chartWindow_->refresh();
}

void MainWindow::showImportDraws() {
    std::optional<ImportDrawsModel> model = openImportDraws(form_);
    if (!model)
        return;
    ImportDrawsDialog dialog(form_, *model, this);
    if (dialog.exec() == QDialog::Accepted)
        showDrawsAdded();
}

void MainWindow::showHistoryCheck() {
    const std::optional<QString> report = historyCheckCommand(form_);
    if (!report)
        return;
    TextReportDialog dialog(kHistoryCheckTitle, *report, this);
    dialog.exec();
}

void MainWindow::showNumberChart() {
    // Made once and parented to this window; later calls reuse it and only refresh it.
    if (!chartWindow_) {
        chartWindow_ = new NumberChartWindow(form_.platform(), form_.startdir, form_.datadir, this);
        // The menu's shortcuts work there too and run the commands of this window, as here.
        chartWindow_->addActions(menus_.commands);
    }
    chartWindow_->refresh();
    showBeside(chartWindow_);
}

void MainWindow::showPrizeChart() {
    if (!prizeChartWindow_) {
        prizeChartWindow_ = new PrizeChartWindow(form_.platform(), form_.startdir, this);
        prizeChartWindow_->addActions(menus_.commands);
    }
    prizeChartWindow_->refresh();
    showBeside(prizeChartWindow_);
}

// Example for the borders: a frame left of 100 with a geometry left of 108 gives a left border of
// 8.
void MainWindow::showBeside(QWidget* window) {
    // Each time it opens (not when it is only brought to the front): beside the main window
    // where that stands now, wholly on the screen. Its frame is not known before it is shown:
    // the window manager gives it the same borders as this window.
    if (!window->isVisible()) {
        const QRect frame = frameGeometry();
        const QMargins borders(geometry().left() - frame.left(), geometry().top() - frame.top(),
                               frame.right() - geometry().right(),
                               frame.bottom() - geometry().bottom());
        // The stored size, never smaller than the size hint of its layout.
        QSize size = window->size().expandedTo(window->minimumSizeHint());
        // Used as is only when there is no screen: just right of this window's frame, tops
        // aligned.
        QPoint at(frame.right() + 1, frame.top());
        if (const QScreen* s = screen()) {
            const QRect room = s->availableGeometry();
            // Bounded to the screen's room less the borders, yet never below the window's minimum
            // size, which wins when the two conflict.
            size = size.boundedTo(room.marginsRemoved(borders).size())
                       .expandedTo(window->minimumSize());
            window->resize(size);
            // besideWindow gets this window's frame, the new window's size with its borders and
            // the screen's room, and returns the top-left corner to use.
            at = besideWindow(frame, (QRect(QPoint(), size) + borders).size(), room);
        }
        window->move(at);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

void MainWindow::showPurchase() {
    std::optional<PurchaseModel> model = openPurchase(form_);
    if (!model)
        return;
    PurchaseDialog dialog(form_, *model, this);
    // The balance window is refreshed only when a purchase was accepted and that window already
    // exists.
    if (dialog.exec() == QDialog::Accepted && balanceWindow_)
        balanceWindow_->refresh();
}

void MainWindow::showBalance() {
    if (!balanceWindow_) {
        balanceWindow_ = new BalanceWindow(form_.platform(), form_.startdir, form_.datadir, this);
        balanceWindow_->addActions(menus_.commands);
    }
    balanceWindow_->refresh();
    showBeside(balanceWindow_);
}

void MainWindow::showOdds() {
    const ListOdds odds = listOdds(form_);
    // With an error, only the message box is shown and no report.
    if (!odds.error.isEmpty()) {
        form_.platform().messageBox(odds.error, MsgButtons::Ok, MsgIcon::Error);
        return;
    }
    TextReportDialog dialog(QStringLiteral("当選確率"), odds.report, this, odds.copyText,
                            &form_.platform());
    dialog.exec();
}

void MainWindow::showBacktest() {
    if (!backtestWindow_) {
        backtestWindow_ = new BacktestWindow(form_, this);
        backtestWindow_->addActions(menus_.commands);
    } else if (!backtestWindow_->isVisible()) {
        backtestWindow_->refresh();
    }
    showBeside(backtestWindow_);
}

void MainWindow::showWheel() {
    if (!wheelWindow_) {
        wheelWindow_ = new WheelWindow(form_, this);
        wheelWindow_->addActions(menus_.commands);
        // リストへ wrote the list; 購入の記録 the ledger.
        connect(wheelWindow_, &WheelWindow::listChanged, this, &MainWindow::showModel);
        // A purchase from the wheel refreshes the balance window only if that window has been
        // made.
        connect(wheelWindow_, &WheelWindow::purchased, this, [this] {
            if (balanceWindow_)
                balanceWindow_->refresh();
        });
    }
    wheelWindow_->refresh();
    showBeside(wheelWindow_);
}

} // namespace sorabako
