// SPDX-License-Identifier: MIT
#pragma once

// What the widget tests share: the grid read back, message boxes watched and
// closed, and the program's window made afresh.

#include "platform/Application.h"
#include "platform/PaintBox.h"

#include <QImage>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVector>

#include <functional>
#include <memory>

class TForm1;

namespace Support {

// The texts drawn in the 200 cells now, by cell index ("" for an empty cell).
// Fails the test if a text lies off the cell grid or two share a cell.
QStringList GridCells(TPaintBox* box);

// The 200 numbers that the grid should show for a batch of primes.
QStringList Expected(const std::vector<std::uint32_t>& primes);

// The grid area's surface in logical pixels.
QImage Surface(TPaintBox* box);

// Watches for message boxes, records each, and closes it (unless told to
// leave them open). Every box the program opens goes through here, so that
// no test waits on a person.
class MessageWatcher : public QObject {
public:
    explicit MessageWatcher(bool close = true);
    ~MessageWatcher() override;

    struct Seen {
        QMessageBox::Icon icon;
        QString title;
        QString text;
        Qt::TextFormat format;
    };
    QVector<Seen> seen;
    // Closes every box now open, one opened inside another too.
    void CloseOpen();
    void SetClose(bool close) { close_ = close; }
    // Runs when a box is first seen, before it is closed, inside its loop.
    std::function<void(QMessageBox*)> onOpen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Poll();
    QTimer timer_;
    bool close_;
};

// Runs every event posted so far, and what those post in turn, until none is
// left: a message that waited for a repaint has opened by then (and, under a
// watcher, closed).
void DrainPostedEvents();

// Closes every message box still open and forgets what the message gate
// holds or keeps waiting, so that a test that failed with a message pending
// leaves nothing to the next. For each fixture's clean-up.
void ResetMessages();

// The platform's application object, on the QApplication that the test made.
std::unique_ptr<TApplication> StartApplication();

// The program's window, shown, as at start: StartNumber back at 1.
std::unique_ptr<TForm1> NewWindow();

// Makes the window paint now, as the desktop would ask it to.
void Repaint(TForm1& form);

} // namespace Support
