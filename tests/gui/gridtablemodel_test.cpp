// The grid's item model and view: what a QTableView is shown of a GridModel, and how mouse and
// keys move the grid's current cell and selection.

#include "app/qt/grid/gridinput.h"
#include "app/qt/grid/gridtablemodel.h"
#include "app/qt/grid/gridview.h"
#include "app/qt/twips.h"

#include <QAbstractItemModelTester>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

using namespace sorabako;

// Lets GridKey sit in a QVariant, which the keys test's data columns and QFETCH need.
Q_DECLARE_METATYPE(sorabako::GridKey)

class GridTableModelTest : public QObject {
    Q_OBJECT

private slots:
    // Qt's own checks of the model while the grid changes texts, size and selection.
    void passesTheModelTester() {
        // The grid is 11 rows by 17 columns with one fixed row and one fixed column, as the other
        // tests' expected cells show: the movable area starts at row 1 and column 1.
        GridModel grid(11, 17, 1, 1);
        GridTableModel model(grid);
        // The tester watches every signal the model sends from here on, and with QtTest reporting
        // any inconsistency fails this test at once.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        grid.setText(1, 1, QStringLiteral("12=3"));
        // Grid changes reach the model only through refresh, so the tester sees one batch of
        // changes per call.
        model.refresh();
        // Growing to 2001 rows and then, below, shrinking to 0 rows and 0 columns checks the large
        // and empty edges of a reset.
        grid.setRows(2001);
        model.refresh();
        grid.setCols(3);
        grid.setRow(1500);
        model.refresh();
        grid.setRows(0);
        model.refresh();
        grid.setRows(5);
        grid.setCols(0);
        model.refresh();
        // With no columns, the model reports none either, even though 5 rows remain.
        QCOMPARE(model.columnCount(), 0);
    }

    void refreshSaysWhatChanged() {
        GridModel grid(11, 2, 1, 1);
        GridTableModel model(grid);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        // refresh returns whether anything changed: false with nothing new, true after a text or a
        // size change.
        QVERIFY(!model.refresh());
        grid.setText(2, 1, QStringLiteral("x"));
        QVERIFY(model.refresh());
        // A changed text gives one dataChanged and no reset; a changed row count below gives a
        // reset instead.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(reset.count(), 0);
        QCOMPARE(model.index(2, 1).data().toString(), QStringLiteral("x"));
        grid.setRows(12);
        QVERIFY(model.refresh());
        QCOMPARE(reset.count(), 1);
        QCOMPARE(model.rowCount(), 12);
        // Right after a reset the model already matches the grid, so a second refresh finds
        // nothing.
        QVERIFY(!model.refresh());
    }

    void cellRoles() {
        GridModel grid(4, 3, 1, 1);
        // Column alignments apply to every row, the fixed header row included; column 0 keeps the
        // default of left.
        grid.setColAlignment(1, CellAlign::Center);
        grid.setColAlignment(2, CellAlign::Right);
        grid.setRow(1);
        grid.setCol(1);
        grid.setRowSel(2);
        // The selection runs from the current cell (1, 1) to (2, 2).
        grid.setColSel(2);
        GridTableModel model(grid);
        const QPalette palette = QGuiApplication::palette();
        auto at = [&](int r, int c, int role) { return model.index(r, c).data(role); };

        QCOMPARE(at(0, 1, Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::AlignHCenter | Qt::AlignVCenter);
        QCOMPARE(at(1, 2, Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(at(1, 0, Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::AlignLeft | Qt::AlignVCenter);

        // A cell is fixed when it is in row 0 or column 0; fixed cells are painted with the
        // palette's button brush.
        QVERIFY(at(0, 2, GridTableModel::FixedRole).toBool());
        QVERIFY(at(2, 0, GridTableModel::FixedRole).toBool());
        QVERIFY(!at(1, 1, GridTableModel::FixedRole).toBool());
        QCOMPARE(at(0, 2, Qt::BackgroundRole).value<QBrush>(), palette.button());
        // The current cell stays plain; the rest of the selection is highlighted.
        QVERIFY(at(1, 1, GridTableModel::CurrentRole).toBool());
        // The current cell stays white although it lies inside the selection, and (3, 1), outside
        // it, is white too.
        QCOMPARE(at(1, 1, Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::white));
        for (const QPoint cell : {QPoint(2, 1), QPoint(1, 2), QPoint(2, 2)})
            QCOMPARE(at(cell.y(), cell.x(), Qt::BackgroundRole).value<QBrush>().color(),
                     palette.color(QPalette::Active, QPalette::Highlight));
        QCOMPARE(at(3, 1, Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::white));
        // Qt's own selection and editing are off, so the grid's selection shows only through
        // BackgroundRole and typing goes out as signals.
        QVERIFY(!(model.flags(model.index(1, 1)) & (Qt::ItemIsEditable | Qt::ItemIsSelectable)));
    }

    // A press on a cell makes it current; on a fixed cell it selects the row or the column; a
    // drag extends what the press picked.
    void pressAndDrag_data() {
        // Points are (column, row), so x is the grid's column.
        QTest::addColumn<QPoint>("press");   // (column, row)
        QTest::addColumn<QPoint>("drag");    // (-1, -1): none
        // The rectangle is built from (col, row) and (colSel, rowSel) as given, so the selection's
        // far end may lie above or left of the current cell.
        QTest::addColumn<QRect>("expected"); // col, row, colSel, rowSel as x, y, and the corner
        QTest::newRow("cell") << QPoint(2, 3) << QPoint(-1, -1)
                              << QRect(QPoint(2, 3), QPoint(2, 3));
        QTest::newRow("drag cells")
            << QPoint(2, 3) << QPoint(4, 1) << QRect(QPoint(2, 3), QPoint(4, 1));
        // A drag onto the corner stops at the first movable cell, (1, 1).
        QTest::newRow("drag into fixed")
            << QPoint(2, 3) << QPoint(0, 0) << QRect(QPoint(2, 3), QPoint(1, 1));
        // A press on column 0 of row 5 makes column 1 current and selects up to column 4, the
        // last.
        QTest::newRow("row by letter")
            << QPoint(0, 5) << QPoint(-1, -1) << QRect(QPoint(1, 5), QPoint(4, 5));
        QTest::newRow("rows by letters")
            << QPoint(0, 5) << QPoint(0, 7) << QRect(QPoint(1, 5), QPoint(4, 7));
        // A press on header column 3 selects rows 1 to 10, the whole movable height of the 11-row
        // grid.
        QTest::newRow("column by header")
            << QPoint(3, 0) << QPoint(-1, -1) << QRect(QPoint(3, 1), QPoint(3, 10));
        // The grid starts with (1, 1) current, and a press on the corner leaves it so.
        QTest::newRow("corner does nothing")
            << QPoint(0, 0) << QPoint(-1, -1) << QRect(QPoint(1, 1), QPoint(1, 1));
    }

    void pressAndDrag() {
        QFETCH(QPoint, press);
        QFETCH(QPoint, drag);
        QFETCH(QRect, expected);
        GridModel grid(11, 5, 1, 1);
        // dragToCell takes what the press picked, so a drag after a row press extends rows and one
        // after a cell press extends cells.
        const GridPress picked = pressCell(grid, press.y(), press.x());
        if (drag.x() >= 0)
            dragToCell(grid, picked, drag.y(), drag.x());
        QCOMPARE(QRect(QPoint(grid.col(), grid.row()), QPoint(grid.colSel(), grid.rowSel())),
                 expected);
    }

    void keys_data() {
        QTest::addColumn<GridKey>("key");
        QTest::addColumn<bool>("extend");
        // Every row starts from current cell (2, 2) in the same 11-by-5 grid.
        QTest::addColumn<QRect>("expected"); // as in pressAndDrag, from current cell (2, 2)
        QTest::newRow("down") << GridKey::Down << false << QRect(QPoint(2, 3), QPoint(2, 3));
        // Two steps up from row 2 end on row 1: the second step is stopped by the fixed header
        // row.
        QTest::newRow("up stops below the header")
            << GridKey::Up << false << QRect(QPoint(2, 1), QPoint(2, 1));
        QTest::newRow("left stops right of the letters")
            << GridKey::Left << false << QRect(QPoint(1, 2), QPoint(1, 2));
        QTest::newRow("shift right extends")
            << GridKey::Right << true << QRect(QPoint(2, 2), QPoint(3, 2));
        // End goes to column 4, the last of 5.
        QTest::newRow("end") << GridKey::End << false << QRect(QPoint(4, 2), QPoint(4, 2));
        // Page down stops at row 10, the last of 11 rows, however far a page would reach.
        QTest::newRow("page down stops at the last row")
            << GridKey::PageDown << false << QRect(QPoint(2, 10), QPoint(2, 10));
    }

    void keys() {
        QFETCH(GridKey, key);
        QFETCH(bool, extend);
        QFETCH(QRect, expected);
        GridModel grid(11, 5, 1, 1);
        grid.setRow(2);
        grid.setCol(2);
        if (key == GridKey::Up || key == GridKey::Left)
            moveByKey(grid, key, extend, 20); // two steps toward the fixed cells
        moveByKey(grid, key, extend, 20);
        QCOMPARE(QRect(QPoint(grid.col(), grid.row()), QPoint(grid.colSel(), grid.rowSel())),
                 expected);
    }

    void viewLaysOutTheGrid() {
        GridModel grid(11, 2, 1, 1);
        // Widths are kept in twips and the view converts them with its horizontal logical dpi.
        grid.setColWidth(0, 340);
        grid.setColWidth(1, 2160);
        GridView view(grid);
        QVERIFY(view.horizontalHeader()->isHidden());
        QVERIFY(view.verticalHeader()->isHidden());
        QCOMPARE(view.editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(view.columnWidth(0), twipsToPixels(340, view.logicalDpiX()));
        QCOMPARE(view.columnWidth(1), twipsToPixels(2160, view.logicalDpiX()));
        // Row height follows the grid's font size and the view's vertical dpi, not the view's own
        // default.
        QCOMPARE(view.rowHeight(3), GridView::rowHeightFor(12.0, view.logicalDpiY()));
        QCOMPARE(GridView::rowHeightFor(12.0, 96), 19); // 285 twips, as the classic grid

        // Width, font size and visibility set on the grid reach the view only when refresh is
        // called.
        grid.setColWidth(1, 1200);
        grid.setFontSize(9.75);
        grid.setVisible(false);
        view.refresh();
        QCOMPARE(view.columnWidth(1), twipsToPixels(1200, view.logicalDpiX()));
        QCOMPARE(view.font().pointSizeF(), 9.75);
        QCOMPARE(view.rowHeight(3), GridView::rowHeightFor(9.75, view.logicalDpiY()));
        QVERIFY(view.isHidden());
    }

    void viewTurnsInputIntoGridChangesAndSignals() {
        GridModel grid(11, 2, 1, 1);
        grid.setColWidth(0, 340);
        grid.setColWidth(1, 2160);
        GridView view(grid);
        view.resize(200, 300);
        view.show();
        // The view must be on screen for visualRect and the simulated clicks to land on real
        // cells.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QSignalSpy pressed(&view, &GridView::mouseDown);
        QSignalSpy clicked(&view, &GridView::gridClicked);
        QSignalSpy typed(&view, &GridView::keyPressed);

        const QPoint cell = view.visualRect(view.model()->index(3, 1)).center();
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ShiftModifier, cell);
        QCOMPARE(grid.row(), 3);
        QCOMPARE(grid.col(), 1);
        QCOMPARE(pressed.count(), 1);
        // mouseDown carries button then modifiers in its own codes: 1 for left and 2 for right, 1
        // for Shift and 0 for none.
        QCOMPARE(pressed.front(), QVariantList({1, 1}));
        QCOMPARE(clicked.count(), 1);

        // A press on the header row selects a column; it is no click on a row.
        const QPoint header = view.visualRect(view.model()->index(0, 1)).center();
        // The header press emits mouseDown but no gridClicked, so only clicks on movable cells
        // count as clicks.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, header);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(pressed.count(), 2);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cell);
        QCOMPARE(clicked.count(), 2);

        QTest::mousePress(view.viewport(), Qt::RightButton, {}, cell);
        QCOMPARE(pressed.back(), QVariantList({2, 0}));

        // Down moves the current row from 3 to 4 and sends no keyPressed.
        QTest::keyClick(&view, Qt::Key_Down);
        QCOMPARE(grid.row(), 4);
        QTest::keyClicks(&view, QStringLiteral("1,"));
        QTest::keyClick(&view, Qt::Key_Backspace);
        QTest::keyClick(&view, Qt::Key_Return);
        // keyPressed carries character codes: '1', ',', 8 for Backspace and 13 for Return; the
        // Down press is not among them.
        QCOMPARE(typed.count(), 4);
        QCOMPARE(typed.at(0).front().toInt(), int('1'));
        QCOMPARE(typed.at(1).front().toInt(), int(','));
        QCOMPARE(typed.at(2).front().toInt(), 8);
        QCOMPARE(typed.at(3).front().toInt(), 13);
        QCOMPARE(grid.text(4, 1), QString()); // typing is the commands' business
    }

    // The letters stay while the results scroll sideways, and a press on one still picks its row.
    void fixedCellsStayWhileScrolling() {
        // Seventeen columns of 900 twips are far wider than 300 pixels, so the view must scroll
        // sideways.
        GridModel grid(11, 17, 1, 1);
        for (int c = 0; c < grid.cols(); ++c)
            grid.setColWidth(c, 900);
        GridView view(grid);
        view.resize(300, 260);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QScrollBar* bar = view.horizontalScrollBar();
        QVERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        const int letterWidth = view.columnWidth(0);
        const QAbstractItemModel* cells = view.model();
        // After scrolling fully right, the letters column still starts at x 0, and indexAt maps
        // that strip back to column 0.
        QCOMPARE(view.visualRect(cells->index(3, 0)).left(), 0);
        QCOMPARE(
            view.indexAt(QPoint(letterWidth / 2, view.visualRect(cells->index(3, 0)).center().y())),
            cells->index(3, 0));
        // Column 1 itself has scrolled out past the left edge.
        QVERIFY(view.visualRect(cells->index(3, 1)).right() < 0);

        QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                          view.visualRect(cells->index(3, 0)).center());
        QCOMPARE(grid.row(), 3);
        QCOMPARE(grid.col(), 1);
        // The press on a letter selected the whole row, from column 1 to column 16, the last of
        // 17.
        QCOMPARE(grid.colSel(), 16);
        // The new current cell came out from under the letters.
        QCOMPARE(view.visualRect(cells->index(3, 1)).left(), letterWidth);
    }
};

QTEST_MAIN(GridTableModelTest)
#include "gridtablemodel_test.moc"
