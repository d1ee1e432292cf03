// SPDX-License-Identifier: MIT
#include "Edit.h"

#include "MouseState.h"
#include "QtConvert.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSet>

namespace {

// The character that a key press types, if any. Qt attaches text to some
// keys that type nothing on a desktop (Delete gives "\x7f"), and with Ctrl
// held it may give the letter itself: Ctrl with a letter types that
// letter's control character, as a terminal would.
bool TypedCharacter(const QKeyEvent& event, char& typed)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers & Qt::AltModifier)
        return false;
    const int key = event.key();
    if ((modifiers & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z) {
        typed = char(key - Qt::Key_A + 1);
        return true;
    }
    const QString text = event.text();
    if (text.isEmpty() || key == Qt::Key_Delete || text == QLatin1String("\x7f"))
        return false;
    const char16_t c = text.at(0).unicode();
    typed = c < 256 ? char(c) : '?';
    return true;
}

std::uint16_t VirtualKey(const QKeyEvent& event)
{
    const int key = event.key();
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return std::uint16_t(key);
    return std::uint16_t(key & 0xffff);
}

class EditWidget : public QLineEdit {
public:
    EditWidget(QWidget* parent, TEdit& edit)
        : QLineEdit(parent)
        , edit_(edit)
    {
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        pressed_.insert(KeyId(*event));
        char typed = 0;
        if (edit_.OnKeyPress && TypedCharacter(*event, typed)) {
            char key = typed;
            Dispatch([&] { edit_.OnKeyPress(&edit_, key); });
            if (key == 0) {
                event->accept();
                return;
            }
            if (key != typed) {
                QKeyEvent replaced(event->type(), 0, Qt::NoModifier,
                    QString(QChar(char16_t(static_cast<unsigned char>(key)))));
                QLineEdit::keyPressEvent(&replaced);
                return;
            }
        }
        QLineEdit::keyPressEvent(event);
    }

    void keyReleaseEvent(QKeyEvent* event) override
    {
        QLineEdit::keyReleaseEvent(event);
        // Only the release of a key whose press the box received counts:
        // a key that closed a message box on its press lands here with its
        // release alone.
        if (event->isAutoRepeat() || !pressed_.remove(KeyId(*event)))
            return;
        std::uint16_t key = VirtualKey(*event);
        const TShiftState shift = ToShiftState(*event);
        Dispatch([&] {
            if (edit_.OnKeyUp)
                edit_.OnKeyUp(&edit_, key, shift);
        });
    }

private:
    // The same physical key may report another key() on release when a
    // modifier changed in between; its scan code does not change.
    static qint64 KeyId(const QKeyEvent& event)
    {
        return event.nativeScanCode() ? (qint64(1) << 32) | event.nativeScanCode() : event.key();
    }

    TEdit& edit_;
    QSet<qint64> pressed_;
};

} // namespace

TEdit::TEdit(QWidget* parent)
    : TWinControl(new EditWidget(parent, *this))
    , Text([this] { return FromQString(static_cast<QLineEdit*>(Widget())->text()); },
          [this](const String& v) { static_cast<QLineEdit*>(Widget())->setText(ToQString(v)); })
    , MaxLength(
          [this] {
              const int length = static_cast<QLineEdit*>(Widget())->maxLength();
              return length == 32767 ? 0 : length;
          },
          [this](int v) { static_cast<QLineEdit*>(Widget())->setMaxLength(v > 0 ? v : 32767); })
{
}

void TEdit::FontChanged()
{
    QWidget* widget = Widget();
    QFont font = ToQFont(Font->Data());
    // Whatever is pasted is shown as it is, from other faces if need be.
    font.setStyleStrategy(QFont::PreferDefault);
    widget->setFont(font);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Text, ToQColor(Font->Color));
    widget->setPalette(palette);
}
