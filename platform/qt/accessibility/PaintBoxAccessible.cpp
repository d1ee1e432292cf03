// SPDX-License-Identifier: MIT
#include "platform/qt/accessibility/PaintBoxAccessible.h"

#include "platform/common/GridAnnouncement.h"
#include "platform/qt/accessibility/Accessibility.h"

#include <QHash>
#include <QWidget>

namespace {

// A notice that a screen reader reads out when it is shown: the range of a
// new batch. It takes no room in the window and shows nothing.
class NoticeWidget : public QWidget, public AccessibleWidget {
public:
    // A child of the window it serves, which owns it and deletes it. ShowNotice makes it once and
    // uses it again.
    explicit NoticeWidget(QWidget* parent)
        : QWidget(parent)
    {
        // ShowNotice finds the widget by this name. The class has no Q_OBJECT, so findChild's type
        // check tells it from no other QWidget and the name alone picks it out: both strings must
        // agree, and no other direct child of the window may use the name.
        setObjectName(QStringLiteral("gridnotice"));
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(0, 0, 0, 0);
    }
    QAccessibleInterface* NewAccessible() override;
    QString notice;
};

// Reads its name from the widget at each call, so ShowNotice only has to change the field and send
// the events; nothing is copied here.
class NoticeAccessible : public ControlAccessible {
public:
    explicit NoticeAccessible(NoticeWidget* notice)
        : ControlAccessible(notice, QAccessible::Notification)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        // The cast holds because the constructor takes nothing but a NoticeWidget.
        return t == QAccessible::Name ? static_cast<NoticeWidget*>(widget())->notice : QString();
    }
    QAccessible::State state() const override
    {
        // Built from nothing rather than from QAccessibleWidget::state(), so the widget's own
        // focus, visibility and size add no flags to the notice.
        QAccessible::State s;
        s.readOnly = true;
        return s;
    }
};

QAccessibleInterface* NoticeWidget::NewAccessible()
{
    return new NoticeAccessible(this);
}

// Shows the grid's notice with `text`, as a new notice each time.
void ShowNotice(QWidget* grid, const QString& text)
{
    // The notice hangs on the window, not on the grid, so grids in one window share it and the
    // latest text replaces the one before.
    QWidget* form = grid->window();
    auto* notice = form->findChild<NoticeWidget*>(QStringLiteral("gridnotice"), Qt::FindDirectChildrenOnly);
    if (!notice) {
        notice = new NoticeWidget(form);
        // A child added to a window already on screen stays hidden until it is shown.
        notice->show();
    }
    // The text goes in before the events, because a listener may ask for the name while it handles
    // them.
    notice->notice = text;
    QAccessibleEvent named(notice, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    // Sent each time though the widget has been visible since it was made: this event is what
    // makes a later range count as a new notice.
    QAccessibleEvent shown(notice, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

class GridAccessible;

// One cell of the grid: its text is the number drawn in it now.
class CellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // Holds a position and no text, so a cell handed out earlier reads the number drawn now. The
    // plain pointer to the table holds because the table deletes its cells in its destructor.
    CellAccessible(GridAccessible* table, int row, int column)
        : table_(table)
        , row_(row)
        , column_(column)
    {
    }

    bool isValid() const override;
    // A cell has no QObject behind it, so Qt cannot find or delete it by object: cellAt registers
    // it by hand and keeps the id.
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
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast moves the pointer to the table-cell base. With two bases, a bare `this` turned
        // into void* would give the caller the wrong address.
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
    GridAccessible(QWidget* widget, const GridSource& source)
        : ControlAccessible(widget, QAccessible::Table)
        , source_(source)
    {
    }
    // The cells point back to this table and belong to no QObject, so they must go with it.
    ~GridAccessible() override
    {
        for (QAccessible::Id id : std::as_const(cellIds_))
            QAccessible::deleteAccessibleInterface(id);
    }

    QWidget* Area() const { return widget(); }

    // Asked afresh at each call, so a resized area or a changed split shows in the next reading.
    GridReading::GridShape Shape() const
    {
        return {source_.GridRows(), source_.GridColumns(), Area()->width(), Area()->height()};
    }
    const std::vector<TDrawnText>& Drawn() const { return source_.DrawnTexts(); }
    QString CellText(int row, int column) const
    {
        return QString::fromStdString(GridReading::CellText(Drawn(), Shape(), row, column));
    }
    QString Range(const std::vector<String>& cells) const
    {
        return QString::fromStdString(GridReading::RangeText(cells, source_.RangeWord()));
    }
    QString text(QAccessible::Text t) const override
    {
        // A description set on the widget itself wins; only without one does the range of the
        // numbers now drawn stand in for it.
        if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty())
            return Range(GridReading::Cells(Drawn(), Shape()));
        return ControlAccessible::text(t);
    }

    // The bridge to the desktop's bus passes on only some of these; each
    // kind is for the clients that read it. A screen reader presents a
    // description change only for the focused object, which the grid never
    // is: the range is also shown by a notice of its own.
    void TellIfChanged()
    {
        // Compares the cells with those last told, which is what makes it cheap to call after each
        // drawing. Told() is read further down, after this has answered yes.
        if (!announcement_.Changed(GridReading::Cells(Drawn(), Shape())))
            return;
        QObject* grid = object();
        QAccessibleTableModelChangeEvent reset(grid, QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&reset);
        QAccessibleEvent visible(grid, QAccessible::VisibleDataChanged);
        QAccessible::updateAccessibility(&visible);
        QAccessibleEvent described(grid, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&described);
        const QString range = Range(announcement_.Told());
        // With no range to read out, the table events above have still gone out, but no notice is
        // shown.
        if (range.isEmpty())
            return;
        ShowNotice(Area(), range);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        QAccessibleAnnouncementEvent said(grid, range);
        QAccessible::updateAccessibility(&said);
#endif
    }

    GridReading::GridShape PixelShape() const
    {
        return {source_.GridRows(), source_.GridColumns(), Area()->width(), Area()->height()};
    }
    QRect CellRect(int row, int column) const
    {
        const GridReading::CellBox box = GridReading::CellRect(PixelShape(), row, column);
        // The box leaves out its right and bottom edges while QRect's corners are both inside:
        // left 40 and right 60 become columns 40 to 59, a width of 20.
        return QRect(QPoint(box.left, box.top), QPoint(box.right - 1, box.bottom - 1));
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
    // Children are numbered row by row: with 5 columns, index 13 is row 2, column 3. The range
    // check also guards the division, since a grid of no columns has no children and every index
    // is turned away first.
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        return cellAt(index / columnCount(), index % columnCount());
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // The reverse of child(): row 2, column 3 of 5 columns gives 13.
        if (const auto* cell = dynamic_cast<const CellAccessible*>(child))
            return cell->rowIndex() * columnCount() + cell->columnIndex();
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Assistive technology asks in screen coordinates, the grid's geometry is in the widget's.
        // A negative answer from CellAt means no cell is there.
        const QPoint at = widget()->mapFromGlobal(QPoint(x, y));
        const int cell = GridReading::CellAt(PixelShape(), at.x(), at.y());
        return cell >= 0 ? child(cell) : nullptr;
    }

    QAccessibleInterface* caption() const override
    {
        return nullptr;
    }
    QAccessibleInterface* summary() const override
    {
        return nullptr;
    }
    // Makes a cell when it is first asked for and finds it by its id afterwards, so asking again
    // for an index gives the same object. A position outside the grid gives null.
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
            return nullptr;
        const int index = row * columnCount() + column;
        auto found = cellIds_.constFind(index);
        if (found != cellIds_.constEnd())
            return QAccessible::accessibleInterface(*found);
        // The method is const in Qt's interface, but the cell keeps a plain pointer to its table.
        auto* cell = new CellAccessible(const_cast<GridAccessible*>(this), row, column);
        // Registering hands the cell to Qt's cache; the id kept here is how the destructor gets it
        // deleted.
        cellIds_.insert(index, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }
    // The grid has no selection: the methods below report none and refuse to make one, in step
    // with CellAccessible::isSelected.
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
        return source_.GridColumns();
    }
    int rowCount() const override
    {
        return source_.GridRows();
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
    // Nothing to refresh for new numbers: the cells keep none and ask the table at each reading.
    void modelChange(QAccessibleTableModelChangeEvent*) override { }

private:
    const GridSource& source_;
    // Mutable because cellAt, const in Qt's interface, adds to it. The key is the child index.
    mutable QHash<int, QAccessible::Id> cellIds_;
    // What the cells read when assistive technology was last told.
    GridReading::Announcement announcement_;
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
    // Name and value both give the number, so a client that reads either one gets it.
    return t == QAccessible::Name || t == QAccessible::Value ? table_->CellText(row_, column_) : QString();
}
QRect CellAccessible::rect() const
{
    // Only the corner is mapped to the screen; the size stays as it is.
    const QRect local = table_->CellRect(row_, column_);
    return QRect(table_->Area()->mapToGlobal(local.topLeft()), local.size());
}

} // namespace

QAccessibleInterface* NewGridAccessible(QWidget* widget, const GridSource& source)
{
    return new GridAccessible(widget, source);
}

void TellIfGridChanged(QWidget* grid)
{
    // With no assistive technology listening, nobody is told and no
    // accessible object is made for it.
    if (!QAccessible::isActive())
        return;
    // The query makes the table's interface if there is none yet. The cast gives null for a widget
    // whose interface is of another kind, and then nothing is told.
    if (auto* table = dynamic_cast<GridAccessible*>(QAccessible::queryAccessibleInterface(grid)))
        table->TellIfChanged();
}
