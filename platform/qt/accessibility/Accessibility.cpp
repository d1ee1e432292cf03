// SPDX-License-Identifier: MIT
#include "platform/qt/accessibility/Accessibility.h"

#include "platform/common/MessageGate.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

QAccessibleInterface* Factory(const QString&, QObject* object)
{
    if (auto* widget = dynamic_cast<AccessibleWidget*>(object))
        return widget->NewAccessible();
    return nullptr;
}

} // namespace

void InstallAccessibility()
{
    static const bool installed = (QAccessible::installFactory(Factory), true);
    (void)installed;
}

bool ControlAccessible::Allowed() const
{
    return !MessageGate::Blocking();
}

// An action is answered at once and done from the event loop right after:
// a press that opens a message would otherwise hold the caller, a screen
// reader among them, until the message is closed. Whether a message stands
// in the way is asked when the action is asked for and again when it runs.
void ControlAccessible::doAction(const QString& action)
{
    if (!Allowed())
        return;
    QPointer<QWidget> target = widget();
    QTimer::singleShot(0, target, [target, action] {
        if (!target || MessageGate::Blocking())
            return;
        if (auto* self = dynamic_cast<ControlAccessible*>(QAccessible::queryAccessibleInterface(target)))
            self->Act(action);
    });
}

void ControlAccessible::setText(QAccessible::Text t, const QString& text)
{
    if (Allowed())
        Write(t, text);
}
