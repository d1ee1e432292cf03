// SPDX-License-Identifier: MIT
#include "platform/Controls.h"
#include "platform/common/ControlPeer.h"

#include "platform/common/MessageGate.h"
#include "platform/qt/QtWidget.h"
#include "platform/qt/accessibility/Accessibility.h"

#include <QVariant>
#include <QWidget>

TControl::TControl(NativeWidget widget)
    : Left([this] { return QtWidget(this)->x(); },
          [this](int v) { QtWidget(this)->move(v, QtWidget(this)->y()); })
    , Top([this] { return QtWidget(this)->y(); },
          [this](int v) { QtWidget(this)->move(QtWidget(this)->x(), v); })
    , Width([this] { return QtWidget(this)->width(); },
          [this](int v) { QtWidget(this)->resize(v, QtWidget(this)->height()); })
    , Height([this] { return QtWidget(this)->height(); },
          [this](int v) { QtWidget(this)->resize(QtWidget(this)->width(), v); })
    , Font(new TFont)
    , widget_(widget)
    , font_(Font)
{
    Font->SetOnChange([this] { FontChanged(); });
    InstallAccessibility();
}

TControl::~TControl()
{
    delete QtWidget(this);
}

void TControl::SetAccessibleName(const String& name)
{
    QtWidget(this)->setAccessibleName(QString::fromUtf8(name.data(), qsizetype(name.size())));
}

void TControl::FontChanged()
{
    ControlPeer::Repaint(*this);
}

NativeWidget ControlPeer::ParentOf(const TControl& control)
{
    return AsNative(QtWidget(&control)->parentWidget());
}

void ControlPeer::Repaint(const TControl& control)
{
    QtWidget(&control)->update();
}

bool ControlPeer::TabStop(const TWinControl& control)
{
    return (QtWidget(&control)->focusPolicy() & Qt::TabFocus) != 0;
}

void ControlPeer::SetTabStop(TWinControl& control, bool stop)
{
    QtWidget(&control)->setFocusPolicy(stop ? Qt::StrongFocus : Qt::ClickFocus);
}

void ControlPeer::MakeFocusable(TWinControl& control)
{
    QtWidget(&control)->setFocusPolicy(Qt::ClickFocus);
}

void TWinControl::SetFocus()
{
    QtWidget(this)->setFocus(Qt::OtherFocusReason);
}

namespace {
constexpr char WindowColor[] = "priemgetallenWindowColor";
} // namespace

TColor BackgroundOf(const QWidget* control)
{
    const QWidget* window = control ? control->parentWidget() : nullptr;
    const QVariant color = window ? window->property(WindowColor) : QVariant();
    return color.isValid() ? TColor(color.toUInt()) : clBtnFace;
}

void SetWindowColor(QWidget* window, TColor color)
{
    window->setProperty(WindowColor, QVariant::fromValue(uint(color)));
}
