// SPDX-License-Identifier: MIT
#include "platform/Edit.h"

#include "platform/KeyReleases.h"
#include "platform/common/BoxTyping.h"
#include "platform/qt/MouseState.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtWidget.h"
#include "platform/qt/accessibility/Accessibility.h"

#include <QContextMenuEvent>
#include <QHash>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

#include <memory>
#include <optional>

namespace {

// What QLineEdit takes for a maximum length as "no limit".
constexpr int NoLengthLimit = 32767;

// A key held with Alt is a command, never typing.
bool IsCommand(const QKeyEvent& event)
{
    return event.modifiers() & Qt::AltModifier;
}

// The form library's code of the key an event is about.
std::uint16_t VirtualKey(const QKeyEvent& event)
{
    const int key = event.key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return std::uint16_t(event.modifiers() & Qt::KeypadModifier ? VK_NUMPAD0 + (key - Qt::Key_0) : key);
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return std::uint16_t(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return std::uint16_t(VK_F1 + (key - Qt::Key_F1));
    static const QHash<int, std::uint16_t> codes = {{Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB},
        {Qt::Key_Backtab, VK_TAB}, {Qt::Key_Return, VK_RETURN}, {Qt::Key_Enter, VK_RETURN},
        {Qt::Key_Shift, VK_SHIFT}, {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},
        {Qt::Key_AltGr, VK_MENU}, {Qt::Key_Pause, VK_PAUSE}, {Qt::Key_CapsLock, VK_CAPITAL},
        {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_Space, VK_SPACE}, {Qt::Key_PageUp, VK_PRIOR},
        {Qt::Key_PageDown, VK_NEXT}, {Qt::Key_End, VK_END}, {Qt::Key_Home, VK_HOME}, {Qt::Key_Left, VK_LEFT},
        {Qt::Key_Up, VK_UP}, {Qt::Key_Right, VK_RIGHT}, {Qt::Key_Down, VK_DOWN}, {Qt::Key_Insert, VK_INSERT},
        {Qt::Key_Delete, VK_DELETE}, {Qt::Key_Meta, VK_LWIN}, {Qt::Key_Super_L, VK_LWIN}, {Qt::Key_Super_R, VK_RWIN},
        {Qt::Key_Menu, VK_APPS}, {Qt::Key_NumLock, VK_NUMLOCK}, {Qt::Key_ScrollLock, VK_SCROLL},
        {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_ADD}, {Qt::Key_Semicolon, VK_OEM_1},
        {Qt::Key_Equal, VK_OEM_PLUS}, {Qt::Key_Comma, VK_OEM_COMMA}, {Qt::Key_Minus, VK_OEM_MINUS},
        {Qt::Key_Period, VK_OEM_PERIOD}, {Qt::Key_Slash, VK_OEM_2}, {Qt::Key_QuoteLeft, VK_OEM_3},
        {Qt::Key_BracketLeft, VK_OEM_4}, {Qt::Key_Backslash, VK_OEM_5}, {Qt::Key_BracketRight, VK_OEM_6},
        {Qt::Key_Apostrophe, VK_OEM_7}};
    const bool keypad = event.modifiers() & Qt::KeypadModifier;
    if (keypad && key == Qt::Key_Minus)
        return VK_SUBTRACT;
    if (keypad && key == Qt::Key_Period)
        return VK_DECIMAL;
    if (keypad && key == Qt::Key_Slash)
        return VK_DIVIDE;
    return codes.value(key, 0);
}

// The character that a key press types, if any, by the rule every toolkit
// shares: Alt with a key types nothing; a key the rule gives a control
// character types that one (Backspace, Ctrl+Backspace, Ctrl with a letter);
// Ctrl with any other key types nothing; otherwise the key's text, which Qt
// also attaches to some keys that type nothing on a desktop (Delete's
// "\x7f").
std::optional<char> TypedCharacter(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers & Qt::AltModifier)
        return std::nullopt;
    const bool ctrl = modifiers & Qt::ControlModifier;
    if (const std::optional<char> control = BoxTyping::ControlCharacter(VirtualKey(event), ctrl))
        return control;
    const QString text = event.text();
    if (ctrl || text.isEmpty() || text.at(0).unicode() < 0x20 || text.at(0).unicode() == 0x7f)
        return std::nullopt;
    return BoxTyping::Offered(text.at(0).unicode());
}

// The physical key an event is about.
KeyReleases::Key KeyId(const QKeyEvent& event)
{
    return KeyReleases::ByScanCode(event.nativeScanCode(), std::uint32_t(event.key()));
}

class EditWidget : public QLineEdit, public AccessibleWidget {
public:
    EditWidget(QWidget* parent, TEdit& edit)
        : QLineEdit(parent)
        , edit_(edit)
    {
        connect(this, &QLineEdit::textChanged, this, [this] { FollowText(); });
    }

    QAccessibleInterface* NewAccessible() override { return NewTextBoxAccessible(this); }

    // Whatever is pasted is shown as it is: a character that the box's face
    // lacks is taken from another face. Only then, since a font that looks
    // in other faces is a font engine of its own, loaded at a cost.
    void FollowText()
    {
        QFont font = ToQFont(edit_.Font->Data());
        const QFontMetrics metrics(font);
        const QString shown = text();
        for (const QChar c : shown)
            if (!metrics.inFont(c)) {
                font.setStyleStrategy(QFont::PreferDefault);
                break;
            }
        if (font != this->font() || font.styleStrategy() != this->font().styleStrategy())
            setFont(font);
    }

private:
    // The gate for typed text: every character typed, by a key or committed
    // by an input method, is offered to OnKeyPress, and the box inserts only
    // what comes back and is insertable. Returns 0 for a discarded one.
    char Offer(char typed)
    {
        char key = typed;
        if (edit_.OnKeyPress)
            Dispatch([&] { edit_.OnKeyPress(&edit_, key); });
        return key;
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        releases_.Pressed(KeyId(*event));
        // Alt with a key is a command (the form's or the desktop's), so it
        // types nothing here, not even a digit.
        if (IsCommand(*event) && !event->text().isEmpty()) {
            event->ignore();
            return;
        }
        // A key that types no character edits as the line edit's own key
        // (Delete, the arrows, Home, End, Ctrl+Delete, Shift+Insert).
        const std::optional<char> typed = TypedCharacter(*event);
        if (!typed) {
            QLineEdit::keyPressEvent(event);
            return;
        }
        // What the handler gives back is what the box does: the line edit
        // sees a plain key for it, or nothing; never the key itself, whose
        // Ctrl commands (Ctrl+Backspace deleting a word, Ctrl+K, Ctrl+U)
        // would act past the handler.
        const char key = Offer(*typed);
        const bool backspaceKey = event->key() == Qt::Key_Backspace && !(event->modifiers() & Qt::ControlModifier);
        switch (BoxTyping::AfterHandler(key, backspaceKey)) {
        case BoxTyping::Outcome::Insert: {
            QKeyEvent plain(event->type(), 0, Qt::NoModifier, QString(QChar(BoxTyping::Unit(key))));
            QLineEdit::keyPressEvent(&plain);
            break;
        }
        case BoxTyping::Outcome::DeleteBack: {
            QKeyEvent plain(event->type(), Qt::Key_Backspace, Qt::NoModifier);
            QLineEdit::keyPressEvent(&plain);
            break;
        }
        case BoxTyping::Outcome::Nothing:
            break;
        }
        event->accept();
    }

    // Text that an input method commits (a dead key and its letter, a
    // Compose sequence, ibus or fcitx) is typed text: each of its characters
    // goes through the gate, and only what that lets through is inserted.
    // Text still being composed is not shown, since no handler has seen it.
    void inputMethodEvent(QInputMethodEvent* event) override
    {
        QString accepted;
        for (const QChar c : event->commitString()) {
            const char offered = BoxTyping::Offered(c.unicode());
            if (const char key = Offer(offered); BoxTyping::AfterHandler(key, false) == BoxTyping::Outcome::Insert)
                accepted += QChar(BoxTyping::Unit(key));
        }
        // The release of the key that ended a composition follows; it
        // counts as the release of a typed key.
        releases_.Committed(!event->commitString().isEmpty() && hasFocus());
        QInputMethodEvent filtered;
        filtered.setCommitString(accepted);
        QLineEdit::inputMethodEvent(&filtered);
        event->accept();
    }

    void keyReleaseEvent(QKeyEvent* event) override
    {
        QLineEdit::keyReleaseEvent(event);
        if (!releases_.Released(KeyId(*event), event->isAutoRepeat()))
            return;
        std::uint16_t key = VirtualKey(*event);
        const TShiftState shift = ToShiftState(*event);
        Dispatch([&] {
            if (edit_.OnKeyUp)
                edit_.OnKeyUp(&edit_, key, shift);
        });
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        releases_.FocusLost();
        QLineEdit::focusOutEvent(event);
    }

    // The standard menu, without the shortcuts it would advertise (after a
    // tab in each entry's text): here Ctrl with a letter types a control
    // character, which is discarded.
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        std::unique_ptr<QMenu> menu(createStandardContextMenu());
        for (QAction* action : menu->actions()) {
            action->setShortcut(QKeySequence());
            action->setText(action->text().section(QLatin1Char('\t'), 0, 0));
        }
        menu->exec(event->globalPos());
    }

private:
    TEdit& edit_;
    KeyReleases releases_;
};

} // namespace

TEdit::TEdit(NativeWidget parent)
    : TWinControl(AsNative(new EditWidget(AsQWidget(parent), *this)))
    , Text([this] { return FromQString(static_cast<QLineEdit*>(QtWidget(this))->text()); },
          [this](const String& v) { static_cast<QLineEdit*>(QtWidget(this))->setText(ToQString(v)); })
    , MaxLength(
          [this] {
              const int length = static_cast<QLineEdit*>(QtWidget(this))->maxLength();
              return length == NoLengthLimit ? 0 : length;
          },
          [this](int v) { static_cast<QLineEdit*>(QtWidget(this))->setMaxLength(v > 0 ? v : NoLengthLimit); })
{
}

void TEdit::FontChanged()
{
    static_cast<EditWidget*>(QtWidget(this))->FollowText();
    // A colour of the scheme is left to the scheme: its text colour belongs
    // with the box's background, and follows it when the scheme changes.
    QPalette palette;
    if (!(Font->Color & clSystemColor))
        palette.setColor(QPalette::Text, ToQColor(Font->Color));
    QtWidget(this)->setPalette(palette);
}
