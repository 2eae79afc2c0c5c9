#include "app/qt/grid/gridview.h"

#include "app/qt/grid/gridtablemodel.h"
#include "app/qt/grid/mousecodes.h"
#include "app/qt/twips.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <cmath>

namespace sorabako {

namespace {

// Paints a cell as the classic grid does: raised grey fixed cells and a dotted focus frame on
// the current cell while the grid has the focus. Qt's own selection and hover looks are off.
class GridCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem plain = option;
        plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
        if (index.data(GridTableModel::EmphasisRole).toBool())
            plain.font.setBold(true);
        QStyledItemDelegate::paint(painter, plain, index);

        const QRect r = option.rect;
        if (index.data(GridTableModel::FixedRole).toBool()) {
            painter->save();
            painter->setPen(option.palette.color(QPalette::Light));
            painter->drawLine(r.topLeft(), r.topRight());
            painter->drawLine(r.topLeft(), r.bottomLeft());
            painter->setPen(option.palette.color(QPalette::Dark));
            painter->drawLine(r.bottomLeft(), r.bottomRight());
            painter->drawLine(r.topRight(), r.bottomRight());
            painter->restore();
        }
        const QWidget* view = option.widget;
        if (view && view->hasFocus() && index.data(GridTableModel::CurrentRole).toBool()) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(option);
            focus.rect = r.adjusted(1, 1, -2, -2);
            focus.state |= QStyle::State_KeyboardFocusChange;
            focus.backgroundColor = Qt::white;
            view->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, view);
        }
    }
};

// Remembers the last key press that went to a pop-up menu or a dialog. Some window managers
// hand the press that closed a menu or a dialog to the window beneath too; the grid knows that
// press by its time stamp and key and does not take it as typing.
class ConsumedKeys : public QObject {
public:
    static ConsumedKeys& instance() {
        static ConsumedKeys* keys = [] {
            auto* made = new ConsumedKeys(qApp);
            qApp->installEventFilter(made);
            return made;
        }();
        return *keys;
    }

    // The press already went to a menu or a dialog other than `window`.
    bool consumedElsewhere(const QKeyEvent* event, const QWidget* window) const {
        return event->timestamp() != 0 && event->timestamp() == timestamp_ &&
               event->key() == key_ && window != window_;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
            const QWidget* window = static_cast<QWidget*>(watched)->window();
            if (window->windowType() == Qt::Popup || window->windowType() == Qt::Dialog) {
                const auto* key = static_cast<QKeyEvent*>(event);
                timestamp_ = key->timestamp();
                key_ = key->key();
                window_ = window;
            }
        }
        return false;
    }

private:
    using QObject::QObject;
    quint64 timestamp_ = 0;
    int key_ = 0;
    const QWidget* window_ = nullptr; // compared, never used: it may be gone
};

} // namespace

GridView::GridView(GridModel& grid, QWidget* parent)
    : QTableView(parent), grid_(&grid), model_(new GridTableModel(grid, this)) {
    setUp(nullptr);
}

GridView::GridView(GridModel& grid, const QFont& font, QWidget* parent)
    : QTableView(parent), grid_(&grid), model_(new GridTableModel(grid, this)) {
    setUp(&font);
}

void GridView::setUp(const QFont* font) {
    ConsumedKeys::instance(); // watching from the start
    // The font before anything is measured with the parent's: set later, it would go again
    // through every header, scroll bar and row.
    if (font)
        setFont(*font);
    // The headers are hidden and fixed before the model comes: a shown header measures every
    // section's caption in bold when the model is set, which loads bold fonts nothing draws.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    setModel(model_);
    setItemDelegate(new GridCellDelegate(this));
    setCornerButtonEnabled(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setFocusPolicy(Qt::StrongFocus);
    // Pixel steps, so that the scrolled cells pass cleanly under the fixed ones.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The classic grid's look: light grey lines, a dark grey area past the last cell.
    QPalette pal = palette();
    pal.setColor(QPalette::Mid, QColor(0xC0, 0xC0, 0xC0));
    pal.setColor(QPalette::Base, QColor(0x80, 0x80, 0x80));
    setPalette(pal);
    applyLayout();
}

int GridView::rowHeightFor(double points, int dpi) {
    return static_cast<int>(std::lround(points * dpi / 72.0)) + 3;
}

void GridView::applyLayout() {
    if (font().pointSizeF() != grid_->fontSize()) {
        QFont f = font();
        f.setPointSizeF(grid_->fontSize());
        setFont(f);
    }
    verticalHeader()->setDefaultSectionSize(rowHeightFor(grid_->fontSize(), logicalDpiY()));
    for (int c = 0; c < grid_->cols(); ++c) {
        const int width = twipsToPixels(grid_->colWidth(c), logicalDpiX());
        if (columnWidth(c) != width)
            setColumnWidth(c, width);
    }
}

void GridView::refresh() {
    if (model_->refresh())
        applyLayout();
    followCurrentCell();
    if (isHidden() == grid_->visible())
        setVisible(grid_->visible());
}

// Keeps the current cell in sight when it moves, but leaves the user's own scrolling alone.
void GridView::followCurrentCell() {
    if (grid_->row() == shownRow_ && grid_->col() == shownCol_)
        return;
    shownRow_ = grid_->row();
    shownCol_ = grid_->col();
    const QModelIndex current = model_->index(shownRow_, shownCol_);
    if (current.isValid())
        scrollTo(current);
}

int GridView::pageRows() const {
    const int height = verticalHeader()->defaultSectionSize();
    return height > 0 ? std::max(viewport()->height() / height, 1) : 1;
}

void GridView::mousePressEvent(QMouseEvent* event) {
    const int button = mouseButtonCode(event->button());
    if (event->button() == Qt::LeftButton) {
        const QModelIndex at = indexAt(event->position().toPoint());
        press_ = at.isValid() ? pressCell(*grid_, at.row(), at.column()) : GridPress::None;
        leftDown_ = true;
        refresh();
    }
    event->accept();
    emit mouseDown(button, shiftCode(event->modifiers()));
}

void GridView::mouseMoveEvent(QMouseEvent* event) {
    if (leftDown_ && (event->buttons() & Qt::LeftButton)) {
        const QModelIndex at = indexAt(event->position().toPoint());
        if (at.isValid()) {
            dragToCell(*grid_, press_, at.row(), at.column());
            refresh();
        }
    }
    event->accept();
}

void GridView::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton && leftDown_) {
        leftDown_ = false;
        // A press on the header row selects a column; it is no click on a row of the grid.
        const bool onRows = press_ == GridPress::Cell || press_ == GridPress::Row;
        press_ = GridPress::None;
        if (onRows)
            emit gridClicked();
    }
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event) {
    // A second press of a double click is one more press to the classic grid.
    mousePressEvent(event);
}

bool GridView::keyIsForTheGrid(const QKeyEvent* event) const {
    // While a menu or another window's dialog is up, keys are theirs; and the press that closed
    // one is no typing, however it arrives here afterwards.
    if (QApplication::activePopupWidget())
        return false;
    if (const QWidget* modal = QApplication::activeModalWidget(); modal && modal != window())
        return false;
    return !ConsumedKeys::instance().consumedElsewhere(event, window());
}

void GridView::keyPressEvent(QKeyEvent* event) {
    if (!keyIsForTheGrid(event)) {
        event->accept();
        return;
    }
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    auto move = [&](GridKey key) {
        moveByKey(*grid_, key, extend, pageRows());
        refresh();
    };
    switch (event->key()) {
    case Qt::Key_Left:
        move(GridKey::Left);
        return;
    case Qt::Key_Right:
        move(GridKey::Right);
        return;
    case Qt::Key_Up:
        move(GridKey::Up);
        return;
    case Qt::Key_Down:
        move(GridKey::Down);
        return;
    case Qt::Key_Home:
        move(GridKey::Home);
        return;
    case Qt::Key_End:
        move(GridKey::End);
        return;
    case Qt::Key_PageUp:
        move(GridKey::PageUp);
        return;
    case Qt::Key_PageDown:
        move(GridKey::PageDown);
        return;
    case Qt::Key_Backspace:
        emit keyPressed(8);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit keyPressed(13);
        return;
    case Qt::Key_Escape:
        emit keyPressed(27);
        return;
    default:
        break;
    }
    // A key with Ctrl is a command, never typing, whatever text the platform put in the event
    // (a control code for a letter on some, the letter itself on others). Ctrl with Alt is
    // AltGr on some keyboards, and types.
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool command = (mods & Qt::ControlModifier) && !(mods & Qt::AltModifier);
    const QString text = event->text();
    if (text.isEmpty() || command) {
        event->ignore();
        return;
    }
    for (const QChar ch : text)
        emit keyPressed(ch.unicode());
}

// The focus frame of the current cell comes and goes with the focus.
void GridView::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    viewport()->update();
}

void GridView::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    viewport()->update();
}

int GridView::fixedRowsShown() const {
    return std::min(grid_->fixedRows(), model_->rowCount());
}

int GridView::fixedColsShown() const {
    return std::min(grid_->fixedCols(), model_->columnCount());
}

int GridView::frozenX(int col) const {
    int x = 0;
    for (int c = 0; c < col; ++c)
        x += columnWidth(c);
    return x;
}

int GridView::frozenY(int row) const {
    int y = 0;
    for (int r = 0; r < row; ++r)
        y += rowHeight(r);
    return y;
}

int GridView::frozenWidth() const {
    return frozenX(fixedColsShown());
}

int GridView::frozenHeight() const {
    return frozenY(fixedRowsShown());
}

QModelIndex GridView::indexAt(const QPoint& point) const {
    int row = -1;
    int col = -1;
    for (int r = 0; r < fixedRowsShown() && row < 0; ++r)
        if (point.y() >= frozenY(r) && point.y() < frozenY(r + 1))
            row = r;
    for (int c = 0; c < fixedColsShown() && col < 0; ++c)
        if (point.x() >= frozenX(c) && point.x() < frozenX(c + 1))
            col = c;
    if (row < 0)
        row = point.y() < frozenHeight() ? -1 : rowAt(point.y());
    if (col < 0)
        col = point.x() < frozenWidth() ? -1 : columnAt(point.x());
    return row >= 0 && col >= 0 ? model_->index(row, col) : QModelIndex();
}

QRect GridView::visualRect(const QModelIndex& index) const {
    QRect rect = QTableView::visualRect(index);
    if (!index.isValid())
        return rect;
    if (index.row() < fixedRowsShown())
        rect.moveTop(frozenY(index.row()));
    if (index.column() < fixedColsShown())
        rect.moveLeft(frozenX(index.column()));
    return rect;
}

// Brings a scrolled cell out from under the fixed cells or in from past the edge; the fixed
// cells are always in sight.
void GridView::scrollTo(const QModelIndex& index, ScrollHint) {
    if (!index.isValid())
        return;
    const QRect rect = QTableView::visualRect(index);
    auto bringIn = [](QScrollBar* bar, int start, int end, int low, int high) {
        if (start < low)
            bar->setValue(bar->value() - (low - start));
        else if (end > high)
            bar->setValue(bar->value() + std::min(end - high, start - low));
    };
    if (index.column() >= fixedColsShown())
        bringIn(horizontalScrollBar(), rect.left(), rect.right() + 1, frozenWidth(),
                viewport()->width());
    if (index.row() >= fixedRowsShown())
        bringIn(verticalScrollBar(), rect.top(), rect.bottom() + 1, frozenHeight(),
                viewport()->height());
}

// The fixed cells are painted anew over the scrolled ones, so a scroll repaints everything.
void GridView::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    viewport()->update();
}

void GridView::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    const int fixedRows = fixedRowsShown();
    const int fixedCols = fixedColsShown();
    if (fixedRows == 0 && fixedCols == 0)
        return;

    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QColor gridColor = QColor::fromRgba(
        static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    // As QTableView lays out a cell: the grid line takes the last pixel column and row.
    auto paintCell = [&](int row, int col, int x, int y) {
        const int w = columnWidth(col);
        const int h = rowHeight(row);
        if (w <= 0 || h <= 0)
            return;
        option.rect = QRect(x, y, w - 1, h - 1);
        itemDelegate()->paint(&painter, option, model_->index(row, col));
        painter.setPen(gridColor);
        painter.drawLine(x + w - 1, y, x + w - 1, y + h - 1);
        painter.drawLine(x, y + h - 1, x + w - 1, y + h - 1);
    };

    const int width = viewport()->width();
    const int height = viewport()->height();
    const int frozenW = frozenWidth();
    const int frozenH = frozenHeight();
    for (int col = fixedCols; col < model_->columnCount(); ++col) {
        const int x = columnViewportPosition(col);
        if (x >= width)
            break;
        if (x + columnWidth(col) > frozenW)
            for (int row = 0; row < fixedRows; ++row)
                paintCell(row, col, x, frozenY(row));
    }
    for (int row = fixedRows; row < model_->rowCount(); ++row) {
        const int y = rowViewportPosition(row);
        if (y >= height)
            break;
        if (y + rowHeight(row) > frozenH)
            for (int col = 0; col < fixedCols; ++col)
                paintCell(row, col, frozenX(col), y);
    }
    for (int row = 0; row < fixedRows; ++row)
        for (int col = 0; col < fixedCols; ++col)
            paintCell(row, col, frozenX(col), frozenY(row));
}

} // namespace sorabako
