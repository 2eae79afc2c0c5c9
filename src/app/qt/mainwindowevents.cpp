// Widget events: each becomes a change of the model (what the control itself would change) and
// a control event for the command table.

#include "app/qt/mainwindow.h"

#include "app/qt/grid/gridview.h"
#include "app/qt/grid/mousecodes.h"
#include "app/qt/memotext.h"
#include "app/qt/viewerscrollbar.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace sorabako {

void MainWindow::connectEvents() {
    for (QAction* action : menus_.commands) {
        const QString name = action->objectName();
        connect(action, &QAction::triggered, this, [this, name] { runMenuCommand(name); });
    }

    // The change runs from the event loop, never inside the bar's own mouse or timer handling: a
    // box it opens there would leave the bar stepping on behind the box.
    connect(ui_.HScroll1, &ViewerScrollBar::changed, this, [this](int value) {
        QMetaObject::invokeMethod(
            this, [this, value] { scrollMoved(value); }, Qt::QueuedConnection);
    });
    connect(ui_.Command1, &QPushButton::clicked, this,
            [this] { runEvent(QStringLiteral("Command1_Click")); });
    connect(ui_.Command2, &QPushButton::clicked, this,
            [this] { runEvent(QStringLiteral("Command2_Click")); });

    auto connectOptions = [this](auto& options, int Form1::*picked, const QString& event) {
        for (int i = 0; i < static_cast<int>(options.size()); ++i) {
            connect(options[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
                    [this, i, picked, event] {
                        form_.*picked = i;
                        runEvent(event, EventArgs{.index = i});
                    });
        }
    };
    connectOptions(ui_.Option1, &Form1::Option1Index, QStringLiteral("Option1_Click"));
    connectOptions(ui_.Option2, &Form1::Option2Index, QStringLiteral("Option2_Click"));
    connectOptions(ui_.Option3, &Form1::Option3Index, QStringLiteral("Option3_Click"));

    connectGrid(ui_.MSFlexGrid1, QStringLiteral("MSFlexGrid1"), menus_.mnupopup3);
    connectGrid(ui_.MSFlexGrid2, QStringLiteral("MSFlexGrid2"), menus_.mnupopup1);
    connectGrid(ui_.MSFlexGrid3, QStringLiteral("MSFlexGrid3"), nullptr);
    connectGrid(ui_.MSFlexGrid4, QStringLiteral("MSFlexGrid4"), nullptr);
    connectGrid(ui_.MSFlexGrid5, QStringLiteral("MSFlexGrid5"), nullptr);

    connect(ui_.Text1, &QPlainTextEdit::textChanged, this, &MainWindow::memoEdited);
    connect(ui_.Text1, &QPlainTextEdit::cursorPositionChanged, this,
            &MainWindow::memoSelectionMoved);
    connect(ui_.Text1, &QPlainTextEdit::selectionChanged, this, &MainWindow::memoSelectionMoved);
    ui_.Text1->installEventFilter(this);
    ui_.Text1->viewport()->installEventFilter(this);
}

void MainWindow::scrollMoved(int value) {
    // A move that comes while a command waits on one of its boxes is no user's (the bar letting
    // go of a held thumb, say): the command's end shows the model's value again.
    if (commandDepth_ > 0)
        return;
    form_.HScroll1.value = value;
    runEvent(QStringLiteral("HScroll1_Change"));
}

// A right-button press opens the control's pop-up menu at the mouse; the chosen command runs
// before the press event goes on to its handler.
void MainWindow::connectGrid(GridView* grid, const QString& name, QMenu* popup) {
    connect(grid, &GridView::mouseDown, this, [this, name, popup](int button, int shift) {
        if (button == 2 && popup)
            popup->exec(QCursor::pos());
        runEvent(name + QStringLiteral("_MouseDown"), EventArgs{.button = button, .shift = shift});
    });
    connect(grid, &GridView::gridClicked, this,
            [this, name] { runEvent(name + QStringLiteral("_Click")); });
    connect(grid, &GridView::keyPressed, this, [this, name](int keyAscii) {
        runEvent(name + QStringLiteral("_KeyPress"), EventArgs{.keyAscii = keyAscii});
    });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_.Text1 || watched == ui_.Text1->viewport()) {
        // The memo's own context menu never opens, by mouse or by key.
        if (event->type() == QEvent::ContextMenu)
            return true;
        if (event->type() == QEvent::MouseButtonPress && watched == ui_.Text1->viewport())
            return memoMouseEvent(event);
    }
    return QMainWindow::eventFilter(watched, event);
}

// Returns whether the press was used up (the right button opens the memo's menu instead).
bool MainWindow::memoMouseEvent(QEvent* event) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const EventArgs args{.button = mouseButtonCode(mouse->button()),
                         .shift = shiftCode(mouse->modifiers())};
    if (mouse->button() == Qt::RightButton) {
        menus_.mnupopup2->exec(mouse->globalPosition().toPoint());
        runEvent(QStringLiteral("Text1_MouseDown"), args);
        return true;
    }
    runEvent(QStringLiteral("Text1_MouseDown"), args);
    return false;
}

void MainWindow::memoEdited() {
    if (memoSyncing_)
        return;
    form_.Text1.text = memoFromEditor(ui_.Text1->toPlainText());
    shownMemo_.text = form_.Text1.text;
    memoSelectionMoved();
}

void MainWindow::memoSelectionMoved() {
    if (memoSyncing_)
        return;
    const QTextCursor cursor = ui_.Text1->textCursor();
    const int start = memoPosFromEditor(form_.Text1.text, cursor.selectionStart());
    const int end = memoPosFromEditor(form_.Text1.text, cursor.selectionEnd());
    form_.Text1.selStart = shownMemo_.selStart = start;
    form_.Text1.selLength = shownMemo_.selLength = end - start;
}

} // namespace sorabako
