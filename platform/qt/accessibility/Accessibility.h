// SPDX-License-Identifier: MIT
#pragma once

// How the controls show themselves to assistive technology (screen readers,
// on-screen keyboards, test drivers over the accessibility bus): one factory,
// installed with the first control, asks each widget of ours for its
// interface, and every interface acts on the window through one gate.

#include <QAccessibleWidget>

class QLineEdit;

// A control's widget that makes its own accessible interface.
class AccessibleWidget {
public:
    virtual QAccessibleInterface* NewAccessible() = 0;

protected:
    ~AccessibleWidget() = default;
};

// Installs the factory once; each control's constructor calls it.
void InstallAccessibility();

// The interface every control of ours shows. Whatever assistive technology
// does to the window through it (an action such as a button's press, a text
// written into the box) goes through Allowed: while a message is open,
// nothing does, as the mouse and keyboard do nothing then. Qt's modality stops
// those, not assistive technology. The program's own changes are not asked.
class ControlAccessible : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    void doAction(const QString& action) final;
    void setText(QAccessible::Text t, const QString& text) final;

protected:
    bool Allowed() const;
    virtual void Act(const QString& action) { QAccessibleWidget::doAction(action); }
    virtual void Write(QAccessible::Text t, const QString& text) { QAccessibleWidget::setText(t, text); }
};

// A text box's interface: its text read and written, the cursor and the
// selection, every edit a write of the whole text through the gate above.
QAccessibleInterface* NewTextBoxAccessible(QLineEdit* box);
