// SPDX-License-Identifier: MIT
#include "PaintBoxAccessible.h"

#include "Accessibility.h"
#include "CanvasImpl.h"
#include "PaintBoxWidget.h"

#include <QHash>

namespace {

// Presents a paint box to assistive technology as a table of cells, though it is a single widget
// with text drawn on it. Nothing is stored per cell but its row and column: text and place are
// worked out at each question from the canvas's list of drawn texts and the widget's size. After
// drawing, TellIfGridChanged compares what the cells read now with what was last told, and sends
// events only for a difference.
class GridAccessible;

// One cell of the grid: its text is the number drawn in it now.
class CellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    CellAccessible(GridAccessible* table, int row, int column)
        : table_(table)
        , row_(row)
        , column_(column)
    {
    }

    bool isValid() const override;
    // A cell has no QObject behind it, so Qt cannot find or delete it through one; the table
    // registers it and keeps its id instead.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override { }
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        return s;
    }
    // The table cell part lies at another address than the object itself, and a void pointer
    // cannot correct that later, so the cast has to be made here.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this)
                                                       : nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

private:
    GridAccessible* table_;
    int row_, column_;
};

class GridAccessible : public ControlAccessible, public QAccessibleTableInterface {
public:
    explicit GridAccessible(PaintBoxWidget* widget)
        : ControlAccessible(widget, QAccessible::Table)
    {
    }
    ~GridAccessible() override
    {
        // The cells hold a plain pointer to this table, so they may not outlive it.
        for (QAccessible::Id id : std::as_const(cellIds_))
            QAccessible::deleteAccessibleInterface(id);
    }

    // The cast holds because the constructor takes nothing but a PaintBoxWidget.
    PaintBoxWidget* Grid() const { return static_cast<PaintBoxWidget*>(widget()); }

    // The text drawn in a cell now: the texts whose centre lies in it.
    QString CellText(int row, int column) const
    {
        const PaintBoxWidget* grid = Grid();
        const QRect cell = CellRect(row, column);
        QStringList texts;
        // Right and Bottom lie just past the text, while a QRect made from two points includes
        // both, hence the - 1. Going by the centre gives a text to one cell even when it crosses
        // an edge: from 40 to 60 its centre is 49, which in cells 50 wide is column 0 and not also
        // column 1.
        for (const TDrawnText& drawn : grid->Box().Canvas->Internals().texts.Texts())
            if (cell.contains(QRect(QPoint(drawn.Cell.Left, drawn.Cell.Top),
                    QPoint(drawn.Cell.Right - 1, drawn.Cell.Bottom - 1)).center()))
                texts << QString::fromStdString(drawn.Text);
        return texts.join(QLatin1Char(' '));
    }
    QStringList Cells() const
    {
        QStringList cells;
        // Cells count row by row: in a grid of 5 columns, 7 is row 1, column 2. Without columns
        // there are no children either, so the division by zero is never reached.
        for (int i = 0; i < childCount(); ++i)
            cells << CellText(i / columnCount(), i % columnCount());
        return cells;
    }
    // What a screen reader says of a batch: its first and last number.
    static QString Range(const QStringList& cells)
    {
        QStringList shown = cells;
        // Blank cells do not count: "12", "", "15" gives "12 tot 15". A single number is given
        // alone, and no numbers give an empty string.
        shown.removeAll(QString());
        if (shown.size() < 2)
            return shown.value(0);
        return QStringLiteral("%1 tot %2").arg(shown.first(), shown.last());
    }
    QString text(QAccessible::Text t) const override
    {
        // A description set on the widget itself takes precedence over the range.
        if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty())
            return Range(Cells());
        return ControlAccessible::text(t);
    }

    // The bridge to the desktop's bus passes on only some of these; each
    // kind is for the clients that read it.
    void TellIfChanged()
    {
        // Drawing the same numbers again leaves the list equal, and nothing is said twice.
        QStringList cells = Cells();
        if (cells == told_)
            return;
        // Kept before the events go out, so that a call made while they are handled finds nothing
        // new to tell. The range below is read from told_, as cells has been moved from.
        told_ = std::move(cells);
        QObject* grid = object();
        QAccessibleTableModelChangeEvent reset(grid, QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&reset);
        QAccessibleEvent visible(grid, QAccessible::VisibleDataChanged);
        QAccessible::updateAccessibility(&visible);
        QAccessibleEvent described(grid, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&described);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        // Announcement events exist from Qt 6.8 on. With all cells blank there is nothing to say.
        if (const QString range = Range(told_); !range.isEmpty()) {
            QAccessibleAnnouncementEvent said(grid, range);
            QAccessible::updateAccessibility(&said);
        }
#endif
    }

    QRect CellRect(int row, int column) const
    {
        const PaintBoxWidget* grid = Grid();
        // At least 1, as a grid that is not set yet would divide by zero. The division rounds
        // down: 103 pixels over 5 columns makes cells of 20, and the last 3 pixels belong to none.
        const int w = grid->width() / std::max(1, grid->gridColumns);
        const int h = grid->height() / std::max(1, grid->gridRows);
        return QRect(column * w, row * h, w, h);
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return ControlAccessible::interface_cast(type);
    }
    int childCount() const override
    {
        return rowCount() * columnCount();
    }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        return cellAt(index / columnCount(), index % columnCount());
    }
    // The reverse of child: row 1, column 2 of 5 columns is 7. The dynamic_cast turns away null
    // and any interface that is not one of these cells, with -1.
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (const auto* cell = dynamic_cast<const CellAccessible*>(child))
            return cell->rowIndex() * columnCount() + cell->columnIndex();
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Qt asks in screen coordinates, while CellRect is in the widget's own. A point in the
        // strip left over by rounding finds no cell.
        const QPoint at = widget()->mapFromGlobal(QPoint(x, y));
        for (int i = 0; i < childCount(); ++i)
            if (CellRect(i / columnCount(), i % columnCount()).contains(at))
                return child(i);
        return nullptr;
    }

    QAccessibleInterface* caption() const override
    {
        return nullptr;
    }
    QAccessibleInterface* summary() const override
    {
        return nullptr;
    }
    // Makes a cell when it is first asked for. Registering it gives it to Qt's accessibility
    // cache, which then looks it up by id; the destructor deletes it by that same id.
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
            return nullptr;
        const int index = row * columnCount() + column;
        auto found = cellIds_.constFind(index);
        if (found != cellIds_.constEnd())
            return QAccessible::accessibleInterface(*found);
        auto* cell = new CellAccessible(const_cast<GridAccessible*>(this), row, column);
        cellIds_.insert(index, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }
    // The grid has no selection: from here on the counts are 0, the lists are empty, and requests
    // to select or unselect are refused with false.
    int selectedCellCount() const override
    {
        return 0;
    }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        return {};
    }
    QString columnDescription(int) const override
    {
        return {};
    }
    int columnCount() const override
    {
        return Grid()->gridColumns;
    }
    int rowCount() const override
    {
        return Grid()->gridRows;
    }
    QString rowDescription(int) const override
    {
        return {};
    }
    int selectedColumnCount() const override
    {
        return 0;
    }
    int selectedRowCount() const override
    {
        return 0;
    }
    QList<int> selectedColumns() const override
    {
        return {};
    }
    QList<int> selectedRows() const override
    {
        return {};
    }
    bool isColumnSelected(int) const override
    {
        return false;
    }
    bool isRowSelected(int) const override
    {
        return false;
    }
    bool selectRow(int) override
    {
        return false;
    }
    bool selectColumn(int) override
    {
        return false;
    }
    bool unselectRow(int) override
    {
        return false;
    }
    bool unselectColumn(int) override
    {
        return false;
    }
    // The model reset sent by TellIfChanged comes back here. Cells keep no text of their own, so
    // there is none to refresh.
    void modelChange(QAccessibleTableModelChangeEvent*) override { }

private:
    // Mutable because cellAt is const and yet adds the cells it makes.
    mutable QHash<int, QAccessible::Id> cellIds_;
    // What the cells read when assistive technology was last told.
    QStringList told_;
};

bool CellAccessible::isValid() const
{
    return table_->isValid();
}
QWindow* CellAccessible::window() const
{
    return table_->window();
}
QAccessibleInterface* CellAccessible::parent() const
{
    return table_;
}
QAccessibleInterface* CellAccessible::table() const
{
    return table_;
}
QString CellAccessible::text(QAccessible::Text t) const
{
    // The number is both the cell's name and its value, so a client reading either one gets it.
    return t == QAccessible::Name || t == QAccessible::Value ? table_->CellText(row_, column_) : QString();
}
QRect CellAccessible::rect() const
{
    const QRect local = table_->CellRect(row_, column_);
    // Assistive technology expects screen coordinates; the size stays as it is.
    return QRect(table_->Grid()->mapToGlobal(local.topLeft()), local.size());
}

} // namespace

// Every grid area is a table: one whose grid is not set yet an empty one.
QAccessibleInterface* PaintBoxWidget::NewAccessible()
{
    return new GridAccessible(this);
}

void TellIfGridChanged(PaintBoxWidget* grid)
{
    // With no assistive technology listening, nobody is told and no
    // accessible object is made for it.
    if (!QAccessible::isActive())
        return;
    // The query makes the accessible object if there is none yet. The cast gives null for no
    // object or one of another type, and then nothing is told.
    if (auto* table = dynamic_cast<GridAccessible*>(QAccessible::queryAccessibleInterface(grid)))
        table->TellIfChanged();
}
