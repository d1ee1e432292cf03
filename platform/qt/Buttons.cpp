// SPDX-License-Identifier: MIT
#include "platform/Buttons.h"

#include "platform/Colours.h"
#include "platform/common/ButtonKeys.h"
#include "platform/common/ButtonPeer.h"
#include "platform/qt/KeyCodes.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtWidget.h"
#include "platform/qt/accessibility/Accessibility.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

// A push button to assistive technology, pressed at once: the press and the
// check that no message is open happen together.
class ButtonAccessible : public ControlAccessible {
public:
    explicit ButtonAccessible(QPushButton* button)
        : ControlAccessible(button, QAccessible::Button)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return Button()->text().remove(QLatin1Char('&'));
        return ControlAccessible::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = ControlAccessible::state();
        state.pressed = Button()->isDown();
        // Return presses the focused button as Space does; that makes it no
        // default button, which the window has none of. (The toolkit marks
        // an auto-default button as the default while it has the focus.)
        state.defaultButton = false;
        return state;
    }
    QStringList actionNames() const override
    {
        return QStringList {pressAction()} + ControlAccessible::actionNames();
    }

protected:
    void Act(const QString& action) override
    {
        if (action == pressAction())
            Button()->click();
        else
            ControlAccessible::Act(action);
    }

private:
    QPushButton* Button() const { return static_cast<QPushButton*>(widget()); }
};

class ButtonWidget : public QPushButton, public AccessibleWidget {
public:
    ButtonWidget(QWidget* parent, TBitBtn& button)
        : QPushButton(parent)
        , button_(button)
    {
        connect(this, &QPushButton::clicked, this, [this] { button_.Click(); });
    }

    QAccessibleInterface* NewAccessible() override { return new ButtonAccessible(this); }

protected:
    // The caption in its font's colour, or, where the face of a dark scheme
    // would swallow that colour, in a readable shade of it.
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        const TColor face = FromQColor(option.palette.color(QPalette::Button));
        option.palette.setColor(QPalette::ButtonText, ToQColor(ReadableOnButton(button_.Font->Data(), face)));
        painter.drawControl(QStyle::CE_PushButton, option);
    }

    // The arrow keys and Return by the rule every toolkit shares; Space,
    // pressed and released, is the push button's own.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (ButtonKeys::Act(button_, ToVirtualKey(*event), event->modifiers() & Qt::AltModifier))
            event->accept();
        else
            QPushButton::keyPressEvent(event);
    }

private:
    TBitBtn& button_;
};

} // namespace

NativeWidget ButtonPeer::Make(NativeWidget parent, TBitBtn& button)
{
    return AsNative(new ButtonWidget(AsQWidget(parent), button));
}

String ButtonPeer::Caption(const TBitBtn& button)
{
    return FromQString(static_cast<QPushButton*>(QtWidget(&button))->text());
}

void ButtonPeer::SetCaption(TBitBtn& button, const String& caption)
{
    static_cast<QPushButton*>(QtWidget(&button))->setText(ToQString(caption));
}

// The caption's colour is chosen at each paint.
void ButtonPeer::FontChanged(TBitBtn& button)
{
    QtWidget(&button)->setFont(ToQFont(button.Font->Data()));
}
