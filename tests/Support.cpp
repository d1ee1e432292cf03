// SPDX-License-Identifier: MIT
#include "tests/Support.h"

#include "platform/common/MessageGate.h"
#include "platform/qt/PaintBoxWidget.h"
#include "platform/qt/QtWidget.h"
#include "platform/qt/drawing/CanvasImpl.h"
#include "primes/Batch.h"
#include "window/Unit1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTest>

namespace Support {

// Reads the grid back from the texts the canvas recorded, and handles message boxes and the
// program's window for the tests. A MessageWatcher sees boxes in two ways: its event filter checks
// the gate's count as each one shows, and its timer polls for the active modal box to record and
// close it. ResetMessages clears boxes, gate and queued events between tests. An application must
// exist before a watcher is made, since the watcher installs itself on qApp.
QStringList GridCells(TPaintBox* box)
{
    QStringList cells(200);
    for (const TDrawnText& run : box->Canvas->DrawnTexts()) {
        const int right = run.Cell.Right;
        // A text's cell ends 5 pixels inside its column: Right = 295 gives 300 / 100 - 1 = column
        // 2. The remainders are checked as well, because the division alone would place a stray
        // text in some column.
        const int column = (right + 5) / 100 - 1;
        const int row = run.Cell.Top / 20;
        const bool onGrid = (right + 5) % 100 == 0 && run.Cell.Top % 20 == 0 && column >= 0 && column < 8 &&
            row >= 0 && row < 25;
        if (!onGrid) {
            QTest::qFail(qPrintable(QStringLiteral("text %1 off the grid at %2,%3")
                                        .arg(QString::fromStdString(run.Text))
                                        .arg(run.Cell.Left)
                                        .arg(run.Cell.Top)),
                __FILE__, __LINE__);
            // qFail records the failure but does not leave the function.
            return {};
        }
        QString& cell = cells[row * 8 + column];
        if (!cell.isEmpty()) {
            QTest::qFail(qPrintable(QStringLiteral("cell %1 holds %2 and %3")
                                        .arg(row * 8 + column)
                                        .arg(cell, QString::fromStdString(run.Text))),
                __FILE__, __LINE__);
            return {};
        }
        cell = QString::fromStdString(run.Text);
    }
    return cells;
}

QStringList Expected(const std::vector<std::uint32_t>& primes)
{
    QStringList cells;
    for (std::uint32_t p : primes)
        cells << QString::number(p);
    return cells;
}

QImage Surface(TPaintBox* box)
{
    QImage image = static_cast<PaintBoxWidget*>(QtWidget(box))->Surface();
    // At a ratio of 2, a surface of 1600 by 1000 comes back as 800 by 500.
    return image.devicePixelRatio() == 1 ? image : image.scaled(box->Width, box->Height);
}

namespace {

QtMessageHandler previousHandler = nullptr;

// Qt's offscreen platform warns each time a message box shows itself.
void QuietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    previousHandler(type, context, message);
}

} // namespace

MessageWatcher::MessageWatcher(bool close)
    : close_(close)
{
    // The static makes this run for the first watcher only. A second installation would return
    // QuietOffscreen as its own previous handler, and it would then call itself without end.
    static const bool quiet = (previousHandler = qInstallMessageHandler(QuietOffscreen), true);
    (void)quiet;
    qApp->installEventFilter(this);
    connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
    timer_.start(5);
}

bool MessageWatcher::eventFilter(QObject* watched, QEvent* event)
{
    // Checked as each box comes up, inside whatever loop opened it (this
    // watcher's poll may be the one running): the gate's own count.
    auto* box = qobject_cast<QMessageBox*>(watched);
    if (!box || event->type() != QEvent::Show)
        return false;
    if (const int open = MessageGate::OpenCount(); open > 1) {
        QTest::qFail(qPrintable(QStringLiteral("\"%1\" opened while another message was open (%2 open)")
                                    .arg(box->text())
                                    .arg(open)),
            __FILE__, __LINE__);
        // What the broken gate let through closes at once, and nothing
        // more waits: the test goes on to its end without a hang.
        MessageGate::Reset();
        // Queued, because the box is still in the middle of being shown; the call is dropped if
        // the box is destroyed first.
        QMetaObject::invokeMethod(box, [box] { box->done(QMessageBox::Ok); }, Qt::QueuedConnection);
    }
    // False lets the event go on to the box.
    return false;
}

MessageWatcher::~MessageWatcher()
{
    timer_.stop();
    // This polls once more, so onOpen can still run here, and what it captured must still be
    // alive.
    CloseOpen();
}

namespace {

// Gathers every visible box, since activeModalWidget gives just one of several nested ones.
QList<QMessageBox*> OpenBoxes()
{
    QList<QMessageBox*> open;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible())
            open.append(box);
    return open;
}

void CloseAll()
{
    for (QMessageBox* box : OpenBoxes())
        box->done(QMessageBox::Ok);
}

} // namespace

void MessageWatcher::Poll()
{
    // Shared by all watchers, so a box is recorded once, by whichever polls it first. A QPointer
    // turns null when its box is deleted, so a later box at the same address still counts as new.
    static QList<QPointer<QMessageBox>> recorded;
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box)
        return;
    if (!recorded.contains(box)) {
        // Entered before onOpen runs, so that a poll from an event loop inside onOpen does not
        // record the box again.
        recorded.append(box);
        seen.append(Seen {box->icon(), box->windowTitle(), box->text(), box->textFormat()});
        if (onOpen)
            onOpen(box);
    }
    // Applies to recorded boxes too: one left open is closed by the next poll after
    // SetClose(true).
    if (close_)
        box->done(QMessageBox::Ok);
}

void MessageWatcher::CloseOpen()
{
    // Polling first records the active box before CloseAll closes it, whatever close_ says.
    Poll();
    CloseAll();
}

namespace {

// Counts the events the application delivers, whatever they go to.
class EventCount : public QObject {
public:
    EventCount() { qApp->installEventFilter(this); }
    ~EventCount() override { qApp->removeEventFilter(this); }
    int events = 0;

protected:
    bool eventFilter(QObject*, QEvent*) override
    {
        ++events;
        return false;
    }
};

} // namespace

void DrainPostedEvents()
{
    // Until a round delivers nothing; bounded, so that events that post
    // themselves again forever fail the test rather than hang it.
    EventCount count;
    for (int round = 0; round < 1000; ++round) {
        count.events = 0;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (count.events == 0)
            return;
    }
    QTest::qFail("posted events kept coming", __FILE__, __LINE__);
}

void ResetMessages()
{
    // Draining after the gate's reset lets closed boxes' loops and queued calls finish; the second
    // CloseAll takes what opened meanwhile.
    CloseAll();
    MessageGate::Reset();
    DrainPostedEvents();
    CloseAll();
}

std::unique_ptr<TApplication> StartApplication()
{
    // Static, because a QApplication needs argc and argv to stay valid for its whole life.
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    auto application = std::make_unique<TApplication>(argc, argv);
    application->Initialize();
    return application;
}

std::unique_ptr<TForm1> NewWindow()
{
    auto form = std::make_unique<TForm1>();
    // Both globals are set before DoCreate and Show, so that handlers run by these find this form
    // and a start of 1.
    Form1 = form.get();
    StartNumber = 1;
    form->DoCreate();
    form->Show();
    if (!QTest::qWaitForWindowExposed(QtWidget(form.get())))
        QTest::qFail("window not exposed", __FILE__, __LINE__);
    QCoreApplication::processEvents();
    return form;
}

void Repaint(TForm1& form)
{
    // repaint() paints before it returns, where update() would only queue a request.
    QtWidget(form.PaintBox1)->repaint();
}

} // namespace Support
