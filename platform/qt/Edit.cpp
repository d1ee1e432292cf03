// SPDX-License-Identifier: MIT
#include "platform/Edit.h"

#include "platform/KeyReleases.h"
#include "platform/common/BoxTyping.h"
#include "platform/common/EditPeer.h"
#include "platform/qt/KeyCodes.h"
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
    if (const std::optional<char> control = BoxTyping::ControlCharacter(ToVirtualKey(event), ctrl))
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
        std::uint16_t key = ToVirtualKey(*event);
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

namespace {

QLineEdit* LineEdit(const TEdit& edit)
{
    return static_cast<QLineEdit*>(QtWidget(&edit));
}

} // namespace

NativeWidget EditPeer::Make(NativeWidget parent, TEdit& edit)
{
    return AsNative(new EditWidget(AsQWidget(parent), edit));
}

String EditPeer::Text(const TEdit& edit)
{
    return FromQString(LineEdit(edit)->text());
}

void EditPeer::SetText(TEdit& edit, const String& text)
{
    LineEdit(edit)->setText(ToQString(text));
}

int EditPeer::MaxLength(const TEdit& edit)
{
    const int length = LineEdit(edit)->maxLength();
    return length == NoLengthLimit ? 0 : length;
}

void EditPeer::SetMaxLength(TEdit& edit, int length)
{
    LineEdit(edit)->setMaxLength(length > 0 ? length : NoLengthLimit);
}

void EditPeer::FontChanged(TEdit& edit)
{
    static_cast<EditWidget*>(QtWidget(&edit))->FollowText();
    // A colour of the scheme is left to the scheme: its text colour belongs
    // with the box's background, and follows it when the scheme changes.
    QPalette palette;
    if (!(edit.Font->Color & clSystemColor))
        palette.setColor(QPalette::Text, ToQColor(edit.Font->Color));
    QtWidget(&edit)->setPalette(palette);
}
