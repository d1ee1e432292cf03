// SPDX-License-Identifier: MIT
#include "Accessibility.h"

#include <QApplication>
#include <QWidget>

namespace {

// Gives Qt an accessible object for each widget that is an AccessibleWidget, and drops assistive
// technology's actions and text writes while a modal window other than the widget's own is active.
QAccessibleInterface* Factory(const QString&, QObject* object)
{
    if (auto* widget = dynamic_cast<AccessibleWidget*>(object))
        return widget->NewAccessible();
    return nullptr;
}

// True while a modal window (an open message) stands between the user and
// `widget`.
bool BlockedByModal(const QWidget* widget)
{
    const QWidget* modal = QApplication::activeModalWidget();
    // Controls inside the modal window itself stay usable, since their window() is that modal.
    return modal && widget && modal != widget->window();
}

} // namespace

void InstallAccessibility()
{
    // The static's initialiser runs once, so repeated calls register the factory a single time.
    static const bool installed = (QAccessible::installFactory(Factory), true);
    (void)installed;
}

bool ControlAccessible::Allowed() const
{
    return !BlockedByModal(widget());
}

void ControlAccessible::doAction(const QString& action)
{
    if (Allowed())
        Act(action);
}

void ControlAccessible::setText(QAccessible::Text t, const QString& text)
{
    if (Allowed())
        Write(t, text);
}
