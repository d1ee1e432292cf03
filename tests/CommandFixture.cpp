// SPDX-License-Identifier: MIT
#include "tests/CommandFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

// Works the number box with simulated clicks and keys, or through the clipboard.
void CommandFixture::ClearBox()
{
    QTest::mouseClick(Box(), Qt::LeftButton);
    QTest::keyClick(Box(), Qt::Key_End);
    for (int i = 0; i < 9; ++i)
        QTest::keyClick(Box(), Qt::Key_Backspace);
    // The last release put "2" back: remove it too.
    static_cast<QLineEdit*>(Box())->clear();
}

void CommandFixture::DismissWithReturn(Support::MessageWatcher& messages)
{
    QWidget* box = Box();
    messages.SetClose(false);
    messages.onOpen = [box](QMessageBox* open) {
        // The timers put off each key to a later turn of the event loop: the press needs the
        // message's loop running, and the release follows once the press was handled. Each is
        // dropped if its widget is destroyed first.
        QTimer::singleShot(0, open, [open, box] {
            QTest::keyPress(open, Qt::Key_Return);
            QTimer::singleShot(0, box, [box] { QTest::keyRelease(box, Qt::Key_Return); });
        });
    };
}

void CommandFixture::Paste(const QString& text)
{
    QApplication::clipboard()->setText(text);
    auto* edit = static_cast<QLineEdit*>(Box());
    edit->selectAll();
    edit->paste();
}
