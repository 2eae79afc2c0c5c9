#pragma once
// A QTableView that looks and answers like the classic grid control: no headers of Qt's own
// (the grid's fixed row and column are cells, which stay in place while the rest scrolls),
// column widths in twips, rows as high as the font needs, the grid's selection highlighted, and
// mouse and keys turned into changes of the GridModel and into signals that the window passes
// on to the commands.

#include "app/qt/grid/gridinput.h"
#include "model/gridmodel.h"

#include <QTableView>

namespace sorabako {

class GridTableModel;

class GridView : public QTableView {
    Q_OBJECT

public:
    // The cells in the parent's font, or in `font` (with the grid's font size).
    GridView(GridModel& grid, QWidget* parent = nullptr);
    GridView(GridModel& grid, const QFont& font, QWidget* parent = nullptr);

    GridModel& grid() const { return *grid_; }
    GridTableModel* tableModel() const { return model_; }

    // Shows the grid's state: texts, widths, font size, visibility, the current cell.
    void refresh();

    // Pixel height of a row for a font of `points` at `dpi`, as the classic grid sizes it.
    static int rowHeightFor(double points, int dpi);

    // The fixed cells stand still: hit tests, places and scrolling know that.
    QModelIndex indexAt(const QPoint& point) const override;
    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

signals:
    // The classic event arguments: button 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt.
    void mouseDown(int button, int shift);
    // A left press and release on the grid.
    void gridClicked();
    // One typed character, or 8 (Backspace), 13 (Enter), 27 (Esc). A key with Ctrl is none.
    void keyPressed(int keyAscii);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Whether a key press that reached the grid is the user's typing into it.
    bool keyIsForTheGrid(const QKeyEvent* event) const;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void setUp(const QFont* font);
    void applyLayout();
    void followCurrentCell();
    int pageRows() const;
    int fixedRowsShown() const;
    int fixedColsShown() const;
    int frozenWidth() const;
    int frozenHeight() const;
    int frozenX(int col) const;
    int frozenY(int row) const;

    GridModel* grid_;
    GridTableModel* model_;
    GridPress press_ = GridPress::None;
    bool leftDown_ = false;
    int shownRow_ = -1;
    int shownCol_ = -1;
};

} // namespace sorabako
