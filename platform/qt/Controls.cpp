// SPDX-License-Identifier: MIT
#include "platform/Controls.h"
#include "platform/common/ControlPeer.h"

#include "platform/common/MessageGate.h"
#include "platform/qt/QtWidget.h"
#include "platform/qt/accessibility/Accessibility.h"

#include <QVariant>
#include <QWidget>

// Carries out the form library's control operations on the QWidget behind each control. Adopting a
// control makes sure the accessibility factory is installed, and releasing it deletes the widget.
// A window's colour travels apart from these, in a dynamic property that SetWindowColor writes and
// BackgroundOf reads back.
void ControlPeer::Adopt(TControl&)
{
    InstallAccessibility();
}

void ControlPeer::Release(TControl& control)
{
    // Qt deletes the widget's child widgets along with it.
    delete QtWidget(&control);
}

ControlPeer::Bounds ControlPeer::Place(const TControl& control)
{
    const QRect place = QtWidget(&control)->geometry();
    return {place.x(), place.y(), place.width(), place.height()};
}

void ControlPeer::SetPlace(TControl& control, const Bounds& bounds)
{
    QtWidget(&control)->setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
}

void ControlPeer::SetAccessibleName(TControl& control, const String& name)
{
    QtWidget(&control)->setAccessibleName(QString::fromUtf8(name.data(), qsizetype(name.size())));
}

void ControlPeer::FontChanged(TControl& control)
{
    Repaint(control);
}

void ControlPeer::Focus(TWinControl& control)
{
    QtWidget(&control)->setFocus(Qt::OtherFocusReason);
}

NativeWidget ControlPeer::ParentOf(const TControl& control)
{
    return AsNative(QtWidget(&control)->parentWidget());
}

void ControlPeer::Repaint(const TControl& control)
{
    // update() only queues a paint, so several calls before the event loop runs merge into one.
    QtWidget(&control)->update();
}

bool ControlPeer::TabStop(const TWinControl& control)
{
    return (QtWidget(&control)->focusPolicy() & Qt::TabFocus) != 0;
}

void ControlPeer::SetTabStop(TWinControl& control, bool stop)
{
    // Both policies include ClickFocus, so a control taken out of the tab order still gets the
    // focus by a click.
    QtWidget(&control)->setFocusPolicy(stop ? Qt::StrongFocus : Qt::ClickFocus);
}

void ControlPeer::MakeFocusable(TWinControl& control)
{
    QtWidget(&control)->setFocusPolicy(Qt::ClickFocus);
}

namespace {
constexpr char WindowColor[] = "priemgetallenWindowColor";
} // namespace

TColor BackgroundOf(const QWidget* control)
{
    // Only the direct parent is asked; with no control, no parent or no colour set, the answer is
    // clBtnFace.
    const QWidget* window = control ? control->parentWidget() : nullptr;
    const QVariant color = window ? window->property(WindowColor) : QVariant();
    return color.isValid() ? TColor(color.toUInt()) : clBtnFace;
}

void SetWindowColor(QWidget* window, TColor color)
{
    // Stored as uint because BackgroundOf reads it with toUInt().
    window->setProperty(WindowColor, QVariant::fromValue(uint(color)));
}
