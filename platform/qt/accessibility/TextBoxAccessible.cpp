// SPDX-License-Identifier: MIT
#include "platform/qt/accessibility/Accessibility.h"

#include <QFontMetrics>
#include <QLineEdit>

namespace {

// What a screen reader reads of a one-line box and how assistive technology
// edits it. Qt has such an interface of its own, but it writes the text
// without asking anyone; here every edit becomes one write of the whole new
// text, through the gate.
class TextBoxAccessible : public ControlAccessible,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
public:
    explicit TextBoxAccessible(QLineEdit* box)
        : ControlAccessible(box, QAccessible::EditableText)
    {
    }

    // The cast holds because the constructor takes nothing but a QLineEdit.
    QLineEdit* Box() const { return static_cast<QLineEdit*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Each cast moves the pointer to the base asked for; `this` alone would be the wrong
        // address for either.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return ControlAccessible::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value && !Box()->text().isEmpty())
            return Box()->text();
        return ControlAccessible::text(t);
    }
    QAccessible::State state() const override
    {
        // Starts from the base's state, so focus and the like are kept, then sets readOnly and
        // editable as opposites.
        QAccessible::State state = ControlAccessible::state();
        state.readOnly = Box()->isReadOnly();
        state.editable = !Box()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    // Reading.
    QString text(int start, int end) const override
    {
        // `end` is left out: 2 to 5 gives the characters at 2, 3 and 4. A reversed range is caught
        // first, since 3 to 2 would pass mid a length of -1, which means all the rest.
        return start > end ? QString() : Box()->text().mid(start, end - start);
    }
    int characterCount() const override { return int(Box()->text().size()); }
    int cursorPosition() const override { return Box()->cursorPosition(); }
    int selectionCount() const override { return Box()->hasSelectedText() ? 1 : 0; }
    void selection(int index, int* start, int* end) const override
    {
        *start = *end = 0;
        // A line edit has one selection at most, so any index but 0 leaves both ends at 0.
        if (index != 0 || !Box()->hasSelectedText())
            return;
        *start = Box()->selectionStart();
        *end = *start + int(Box()->selectedText().size());
    }
    QString attributes(int offset, int* start, int* end) const override
    {
        *start = *end = offset;
        return QString();
    }
    // The box shows its text on one line, from the cursor's place outwards.
    QRect characterRect(int offset) const override
    {
        // Empty at the end of the text and beyond, where there is no character to measure.
        const QString character = text(offset, offset + 1);
        if (character.isEmpty())
            return QRect();
        const QString shown = Box()->text();
        const QFontMetrics metrics(Box()->font());
        const int cursor = Box()->cursorPosition();
        const QRect atCursor = Box()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // The cursor's rectangle already includes any sideways scrolling, so the place is counted
        // from it. With 7 pixels a character, the cursor at 5 and x 40, offset 2 lies at 40 + 14 -
        // 35 = 19.
        const int x = atCursor.x() + metrics.horizontalAdvance(shown.left(offset)) -
            metrics.horizontalAdvance(shown.left(cursor));
        const QRect local(x, atCursor.y(), metrics.horizontalAdvance(character), metrics.height());
        return QRect(Box()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return Box()->cursorPositionAt(Box()->mapFromGlobal(point));
    }

    // The cursor and the selection: moving them edits nothing, but is still
    // something done to the window.
    void setCursorPosition(int position) override
    {
        if (Allowed())
            Box()->setCursorPosition(position);
    }
    // With only one selection possible, adding one replaces what was selected.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0 && Allowed())
            Box()->deselect();
    }
    void setSelection(int index, int start, int end) override
    {
        // QLineEdit takes a length, not an end: 2 to 5 is a length of 3.
        if (index == 0 && Allowed())
            Box()->setSelection(start, end - start);
    }
    void scrollToSubstring(int start, int end) override
    {
        // The box scrolls to keep its cursor in view, so visiting the end first and then the start
        // brings the stretch into sight and leaves the cursor at its start.
        setCursorPosition(end);
        setCursorPosition(start);
    }

    // Editing.
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    // Insertion and deletion both come here, as an empty range and as an empty text. In "abcdef",
    // replacing 2 to 4 with "X" gives "abXef".
    void replaceText(int start, int end, const QString& text) override
    {
        // text() returns a copy, so the box is untouched until setText has passed the gate and
        // called Write.
        setText(QAccessible::Value, Box()->text().replace(start, end - start, text));
    }

protected:
    // Reached through ControlAccessible::setText, which asks the gate; a direct call would go
    // around it.
    void Write(QAccessible::Text t, const QString& text) override
    {
        if (t == QAccessible::Value)
            Box()->setText(text);
        else
            ControlAccessible::Write(t, text);
    }
};

} // namespace

QAccessibleInterface* NewTextBoxAccessible(QLineEdit* box)
{
    return new TextBoxAccessible(box);
}
