// SPDX-License-Identifier: MIT
#include "Support.h"

#include "Batch.h"
#include "CanvasImpl.h"
#include "PaintBoxWidget.h"
#include "QtWidget.h"
#include "Unit1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTest>

namespace Support {

QStringList GridCells(TPaintBox* box)
{
    QStringList cells(200);
    for (const TDrawnText& run : box->Canvas->DrawnTexts()) {
        const int right = run.Cell.Right;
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
    static const bool quiet = (previousHandler = qInstallMessageHandler(QuietOffscreen), true);
    (void)quiet;
    connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
    timer_.start(5);
}

MessageWatcher::~MessageWatcher()
{
    timer_.stop();
    CloseOpen();
}

void MessageWatcher::Poll()
{
    static QList<QPointer<QMessageBox>> recorded;
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box)
        return;
    if (!recorded.contains(box)) {
        recorded.append(box);
        seen.append(Seen {box->icon(), box->windowTitle(), box->text(), box->textFormat()});
        if (onOpen)
            onOpen(box);
    }
    if (close_)
        box->done(QMessageBox::Ok);
}

void MessageWatcher::CloseOpen()
{
    Poll();
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
        box->done(QMessageBox::Ok);
}

void MessageWatcher::Settle(int ms)
{
    QTest::qWait(ms);
}

std::unique_ptr<TApplication> StartApplication()
{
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
    QtWidget(form.PaintBox1)->repaint();
}

} // namespace Support
