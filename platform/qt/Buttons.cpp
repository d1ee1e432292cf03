// SPDX-License-Identifier: MIT
#include "Buttons.h"

#include "Colours.h"
#include "QtConvert.h"
#include "QtWidget.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

class ButtonWidget : public QPushButton {
public:
    ButtonWidget(QWidget* parent, TBitBtn& button)
        : QPushButton(parent)
        , button_(button)
    {
        // Return clicks the focused button, as Space does.
        setAutoDefault(true);
        // A click that reaches a button under an open message can only come
        // from assistive technology's press action: it does nothing, as a
        // click of the mouse does nothing then.
        connect(this, &QPushButton::clicked, this, [this] {
            if (BlockedByModal(this))
                return;
            Dispatch([this] {
                if (button_.OnClick)
                    button_.OnClick(&button_);
            });
        });
    }

protected:
    // The caption in its font's colour, or, where the face of a dark scheme
    // would swallow that colour, in a readable shade of it.
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        const TColor face = FromQColor(option.palette.color(QPalette::Button));
        option.palette.setColor(QPalette::ButtonText, ToQColor(ReadableOnButton(button_.Font->Color, face)));
        painter.drawControl(QStyle::CE_PushButton, option);
    }

    // The arrow keys move the focus from a button to the form's other
    // focusable controls, in tab order and whether or not they are tab
    // stops; not while Alt is held.
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool alt = event->modifiers() & Qt::AltModifier;
        switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
        case Qt::Key_Right:
        case Qt::Key_Down:
            if (!alt)
                button_.SelectNext(event->key() == Qt::Key_Right || event->key() == Qt::Key_Down);
            event->accept();
            return;
        default:
            QPushButton::keyPressEvent(event);
        }
    }

private:
    TBitBtn& button_;
};

} // namespace

TBitBtn::TBitBtn(NativeWidget parent)
    : TWinControl(AsNative(new ButtonWidget(AsQWidget(parent), *this)))
    , Caption([this] { return FromQString(static_cast<QPushButton*>(QtWidget(this))->text()); },
          [this](const String& v) { static_cast<QPushButton*>(QtWidget(this))->setText(ToQString(v)); })
{
}

void TBitBtn::Click()
{
    static_cast<QPushButton*>(QtWidget(this))->click();
}

void TBitBtn::FontChanged()
{
    QWidget* widget = QtWidget(this);
    widget->setFont(ToQFont(Font->Data()));
    QPalette palette = widget->palette();
    palette.setColor(QPalette::ButtonText, ToQColor(Font->Color));
    widget->setPalette(palette);
}
