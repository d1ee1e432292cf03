// SPDX-License-Identifier: MIT
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtWidget.h"
#include "primes/Batch.h"
#include "tests/ExpectedGrid.h"
#include "tests/Oracle.h"
#include "tests/Support.h"
#include "window/Unit1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

using Support::GridCells;

namespace {

// qRgb sets alpha to 255, so these compare equal to what QImage::pixel returns for an opaque
// pixel.
const QRgb Black = qRgb(0, 0, 0);
const QRgb Grey = qRgb(112, 112, 112);

// True when the image shows the background bands and nothing else. The expected colour depends on
// the row alone, so one pixel of a drawn number is enough to make it false.
bool AllBands(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != ExpectedGrid::BandAt(y))
                return false;
    return true;
}

} // namespace

// Tests the real main form from outside: its design, its frame, its repaints and its messages. A
// test changes the box's text, clicks or forces a repaint, then reads back the grid's cells, its
// pixels, StartNumber and the messages seen. One application serves the whole run, while init()
// makes a new form for each test. StartNumber lives outside the form, so the tests that expect
// 1225 or the batch after 1223 depend on the new window having drawn its first batch.
class TestWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<TApplication> application_;
    // Declared after application_, so that if both are still set at the end, the form is destroyed
    // before the application.
    std::unique_ptr<TForm1> form_;

private slots:
    void initTestCase()
    {
        application_ = Support::StartApplication();
    }
    void init() { form_ = Support::NewWindow(); }
    // QtTest calls this after a failed test too, so a form left in an odd state never reaches the
    // next test.
    void cleanup()
    {
        Support::ResetMessages();
        form_.reset();
    }
    void cleanupTestCase() { application_.reset(); }

    void windowAsDesigned()
    {
        QWidget* window = QtWidget(form_.get());
        QCOMPARE(window->windowTitle(), QStringLiteral("200 priemgetallen"));
        QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(window->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(window->windowFlags() & Qt::WindowCloseButtonHint);
        // Equal minimum and maximum sizes are what make the window fixed;
        // sizeableFormStaysResizable() checks the opposite case.
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QCOMPARE(window->palette().color(QPalette::Button), ToQColor(clBtnFace));
        // The application's title differs from the form's caption, and it is the one the message
        // boxes carry, as failingRepaintReportsOnce() checks.
        QCOMPARE(QString::fromStdString(Application->Title()), QStringLiteral("tst_window"));
        QVERIFY(!QApplication::windowIcon().isNull());
    }

    void layoutAfterFormCreate_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::newRow("grid area moved and sized") << "PaintBox1" << QRect(143, 10, 800, 500);
        // The bottoms agree: 477 + 33 = 510 for the button and 10 + 500 = 510 for the grid.
        QTest::newRow("restart button's bottom on the grid's") << "BitBtn1" << QRect(8, 477, 105, 33);
        QTest::newRow("next button as stored") << "BitBtn2" << QRect(8, 144, 105, 33);
        QTest::newRow("number box as stored") << "Edit1" << QRect(8, 112, 105, 24);
        QTest::newRow("logo sized to its picture") << "Image1" << QRect(8, 16, 125, 30);
    }
    void layoutAfterFormCreate()
    {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        TControl* control = form_->FindControl(name.toStdString());
        // A name that is not found ends the row here, before the pointer is used.
        QVERIFY(control);
        QCOMPARE(QtWidget(control)->geometry(), place);
    }

    void labelsAtTheirPlaces()
    {
        QCOMPARE(QtWidget(form_->Label1)->pos(), QPoint(8, 96));
        QCOMPARE(QtWidget(form_->Label2)->pos(), QPoint(8, 56));
        QCOMPARE(QString::fromStdString(form_->Label1->Caption), QStringLiteral("startnummer"));
    }

    void clientSize()
    {
        // The outer width includes the frame, the height is the client
        // area's. Qt's offscreen platform draws a frame of two pixels a side,
        // so the client area is four pixels narrower than the outer width.
        const int offscreenFrameSides = 2 * 2;
        QWidget* window = QtWidget(form_.get());
        QCOMPARE(form_->ClientHeight(), 530);
        QCOMPARE(form_->Width(), 963);
        QCOMPARE(window->frameGeometry().width(), 963);
        QCOMPARE(window->height(), 530);
        QCOMPARE(window->width(), 963 - offscreenFrameSides);
    }

    void frameAroundTheGrid()
    {
        const QImage image = QtWidget(form_.get())->grab().toImage();
        // The outermost pixels of the frame, inclusive. With two rings the frame takes columns
        // 141-142 and 943-944, and rows 8-9 and 510-511, which leaves exactly the grid's 800 by
        // 500 pixels from (143, 10) to (942, 509).
        const int L = 141, T = 8, R = 944, B = 511;
        // Two rings: black along the top and left, grey along the bottom and right.
        for (int i = 0; i < 2; ++i) {
            // The four loops share no pixel, and their bounds settle the corners: top left and top
            // right are black, bottom left and bottom right grey. For i = 0 the top runs over
            // columns 142 to 944, and the right side starts only at row 9.
            for (int x = L + i + 1; x <= R - i; ++x)
                QCOMPARE(image.pixel(x, T + i), Black);
            for (int y = T + i; y <= B - i - 1; ++y)
                QCOMPARE(image.pixel(L + i, y), Black);
            for (int x = L + i; x <= R - i - 1; ++x)
                QCOMPARE(image.pixel(x, B - i), Grey);
            for (int y = T + i + 1; y <= B - i; ++y)
                QCOMPARE(image.pixel(R - i, y), Grey);
        }
        // Outside the frame, the window's colour; inside, the grid's bands,
        // which the frame touches on all four sides.
        const QRgb face = ToQColor(clBtnFace).rgb();
        // The ring of pixels just outside the frame, corners included: a frame one pixel too large
        // on any side would show here.
        for (int x = L - 1; x <= R + 1; ++x) {
            QCOMPARE(image.pixel(x, T - 1), face);
            QCOMPARE(image.pixel(x, B + 1), face);
        }
        for (int y = T - 1; y <= B + 1; ++y) {
            QCOMPARE(image.pixel(L - 1, y), face);
            QCOMPARE(image.pixel(R + 1, y), face);
        }
        const QImage grid = image.copy(143, 10, 800, 500);
        QCOMPARE(grid, Support::Surface(form_->PaintBox1));
        // The first and the last pixel of the grid area: 143 + 800 - 1 = 942 and 10 + 500 - 1 =
        // 509. Top and bottom both lie in an even band.
        QCOMPARE(image.pixel(143, 10), ExpectedGrid::EvenBand);
        QCOMPARE(image.pixel(942, 509), ExpectedGrid::EvenBand);
    }

    void startsWithThePrimesFromTwo()
    {
        QCOMPARE(QString::fromStdString(form_->Edit1->Text), QStringLiteral("2"));
        QCOMPARE(GridCells(form_->PaintBox1), Support::Expected(Oracle::PrimesFrom(2, 200)));
        QCOMPARE(GridCells(form_->PaintBox1).last(), QStringLiteral("1223"));
        // The next candidate, not the next prime. Candidates skip multiples of 2 and 3, and 1223
        // is 6 * 203 + 5, so the next one is 2 further on, although 1225 is 35 * 35.
        QCOMPARE(StartNumber, 1225u);
    }

    void repaintDrawsTheSameBatch()
    {
        form_->Edit1->Text = "1000";
        Support::Repaint(*form_);
        const QStringList cells = GridCells(form_->PaintBox1);
        const QImage pixels = Support::Surface(form_->PaintBox1);
        // The first repaint turns the 1000 in the box into 1009, the first prime shown. Later
        // repaints start from there and must find the same 200 primes, without moving on through
        // the list.
        for (int i = 0; i < 3; ++i) {
            Support::Repaint(*form_);
            QCOMPARE(GridCells(form_->PaintBox1), cells);
            QCOMPARE(Support::Surface(form_->PaintBox1), pixels);
        }
    }

    void repaintStartsFromTheBox()
    {
        form_->Edit1->Text = "1000";
        Support::Repaint(*form_);
        QCOMPARE(GridCells(form_->PaintBox1), Support::Expected(Oracle::PrimesFrom(1000, 200)));
        QCOMPARE(QString::fromStdString(form_->Edit1->Text), QStringLiteral("1009"));
        // The last prime of this batch is 2503, or 6 * 417 + 1, so the step to the next candidate
        // is 4: 2505 is a multiple of 3.
        QCOMPARE(StartNumber, 2507u);
    }

    void failingRepaintReportsOnce_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("message");
        // The number expected afterwards shows how far the repaint came: 999999999 is converted
        // and stored before it is refused, while "abc" fails in the conversion and leaves the 1225
        // of the first batch.
        QTest::addColumn<quint32>("startNumber");
        QTest::newRow("above the limit")
            << "999999999" << int(QMessageBox::NoIcon) << "number too big" << 999999999u;
        QTest::newRow("not an integer")
            << "abc" << int(QMessageBox::Critical) << "'abc' is not a valid integer value" << 1225u;
    }
    void failingRepaintReportsOnce()
    {
        QFETCH(QString, box);
        QFETCH(int, icon);
        QFETCH(QString, message);
        QFETCH(quint32, startNumber);
        Support::MessageWatcher messages;
        int repaintsWhileOpen = 0;
        QPoint boxCentre;
        bool plainOk = false;
        int boxWidth = 0;
        // Only takes notes while the box is open; the checks come later in the test itself,
        // because a failing QVERIFY in here would return from the lambda alone.
        messages.onOpen = [&](QMessageBox* open) {
            boxCentre = open->frameGeometry().center();
            plainOk = open->buttons().size() == 1 && open->button(QMessageBox::Ok) &&
                open->button(QMessageBox::Ok)->icon().isNull();
            boxWidth = open->width();
            // The counter is never set back, so the second message, at the end of the test, opens
            // without further repaints.
            for (; repaintsWhileOpen < 3; ++repaintsWhileOpen)
                Support::Repaint(*form_);
            QCoreApplication::processEvents();
        };
        form_->Edit1->Text = box.toStdString();
        // Two repaints before the event loop runs: the report waits once.
        Support::Repaint(*form_);
        Support::Repaint(*form_);
        // Checked before the event loop runs: a failed repaint has by now cleared the old numbers
        // and left the bare bands.
        QVERIFY(AllBands(Support::Surface(form_->PaintBox1)));
        QVERIFY(GridCells(form_->PaintBox1).join("").isEmpty());
        QTRY_COMPARE(messages.seen.size(), 1);
        // Gives a second report, if one was queued, the chance to open before the count is checked
        // again.
        Support::DrainPostedEvents();
        QCOMPARE(repaintsWhileOpen, 3);
        QCOMPARE(messages.seen.size(), 1);
        QCOMPARE(int(messages.seen[0].icon), icon);
        QCOMPARE(messages.seen[0].text, message);
        QCOMPARE(messages.seen[0].title, QStringLiteral("tst_window"));
        QCOMPARE(StartNumber, startNumber);
        QVERIFY(AllBands(Support::Surface(form_->PaintBox1)));
        // One plain OK button; wide enough for its title; centred on the screen.
        QVERIFY(plainOk);
        QVERIFY2(boxWidth >= 200, qPrintable(QString::number(boxWidth)));
        const QPoint screenCentre = QGuiApplication::primaryScreen()->geometry().center();
        // The distance is the horizontal and vertical offsets added together; QRect::center()
        // gives whole pixels, so the two centres may differ slightly by rounding.
        QVERIFY2((boxCentre - screenCentre).manhattanLength() <= 2,
            qPrintable(QStringLiteral("%1,%2").arg(boxCentre.x()).arg(boxCentre.y())));

        // Once dismissed, the repaints that closing it brings about (the
        // window activated again) report nothing; after the user has pressed
        // a key or a button, a further repaint reports again.
        Support::Repaint(*form_);
        Support::Repaint(*form_);
        Support::DrainPostedEvents();
        QCOMPARE(messages.seen.size(), 1);
        // A spot on the bare form: below the next button, which ends at row 177, above the restart
        // button at row 477, and left of the frame. The click counts as user input without setting
        // off a button.
        QTest::mouseClick(QtWidget(form_.get()), Qt::LeftButton, {}, QPoint(60, 300));
        Support::Repaint(*form_);
        QTRY_COMPARE(messages.seen.size(), 2);
    }

    // Only a single border fixes a form's size: a sizeable one stays
    // resizable once shown, and after its width is set.
    void sizeableFormStaysResizable()
    {
        const TFormDescription description {.Caption = "sizeable",
            .BorderStyle = bsSizeable,
            .BorderIcons = biSystemMenu | biMaximize,
            .Position = poDesigned,
            .Left = 0,
            .Top = 0,
            .ClientWidth = 400,
            .ClientHeight = 300,
            .Color = clBtnFace,
            .Font = {},
            .Controls = {}};
        TForm form;
        form.ReadDescription(description);
        form.Width = 420;
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(QtWidget(&form)));
        QCoreApplication::processEvents();
        QWidget* window = QtWidget(&form);
        QVERIFY(window->minimumSize() != window->maximumSize());
        // QWidget::resize() keeps within the minimum and maximum sizes, so a form fixed by mistake
        // would not reach 500 by 350.
        window->resize(500, 350);
        QCOMPARE(window->size(), QSize(500, 350));
        QVERIFY(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    }

    // Whatever repaints the window while a message is open (a change of the
    // colour scheme, of the font, a plain expose), and whatever the repaint
    // would report, no second message opens.
    void oneMessageWhateverRepaints()
    {
        Support::MessageWatcher messages;
        int openWhileFirst = 0;
        // Stands in for what the desktop may do while a message is open. The palette and the font
        // belong to the whole application, so both are put back before the handler ends; the
        // events are processed between changes so that each takes effect before it is undone.
        messages.onOpen = [&](QMessageBox*) {
            if (messages.seen.size() > 1)
                return;
            const QPalette palette = QApplication::palette();
            QPalette dark = palette;
            dark.setColor(QPalette::Window, QColor(40, 40, 42));
            dark.setColor(QPalette::Button, QColor(50, 50, 52));
            QApplication::setPalette(dark);
            QCoreApplication::processEvents();
            QApplication::setPalette(palette);
            QCoreApplication::processEvents();
            const QFont font = QApplication::font();
            QFont larger = font;
            larger.setPixelSize(font.pixelSize() + 1);
            QApplication::setFont(larger);
            QCoreApplication::processEvents();
            QApplication::setFont(font);
            // A repaint that would fail with another report.
            form_->Edit1->Text = "abc";
            Support::Repaint(*form_);
            Support::DrainPostedEvents();
            // Counts the message boxes visible at this moment, so 1 means only the first is open.
            for (QWidget* top : QApplication::topLevelWidgets())
                openWhileFirst += qobject_cast<QMessageBox*>(top) && top->isVisible();
        };
        // Both are set because the two paths read different places: a repaint starts from the box,
        // the next button from StartNumber.
        form_->Edit1->Text = "999999999";
        StartNumber = 999999999;
        QTest::mouseClick(QtWidget(form_->BitBtn2), Qt::LeftButton);
        QTRY_COMPARE(messages.seen.size(), 1);
        Support::DrainPostedEvents();
        QCOMPARE(openWhileFirst, 1);
        QCOMPARE(messages.seen.size(), 1);
        QCOMPARE(messages.seen[0].text, QStringLiteral("number too big"));
    }

    // A click draws the next batch straight onto the screen: the grid area's
    // repaint handler does not run for it, and the drawing stays.
    void drawingOutsideARepaintStays()
    {
        int repaints = 0;
        // Keeps the form's own handler, so that the counting one can pass the call on; calling
        // OnPaint from within would call itself.
        TNotifyEvent handler = form_->PaintBox1->OnPaint;
        form_->PaintBox1->OnPaint = [&](TObject* sender) {
            ++repaints;
            handler(sender);
        };
        form_->BitBtn2->Click();
        // Lets any repaint that the click has queued run and be counted before the check.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(repaints, 0);
        // Starting from 1224 or from the stored 1225 makes no difference, as the next prime is
        // 1229.
        QCOMPARE(GridCells(form_->PaintBox1), Support::Expected(Oracle::PrimesFrom(1224, 200)));
        QWidget* window = QtWidget(form_.get());
        // Reads back the window as shown, not a new rendering: QWidget::grab() would paint the
        // widgets again. QImage's comparison also demands equal formats, hence the conversion.
        const QImage onScreen =
            window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(onScreen.copy(143, 10, 800, 500), Support::Surface(form_->PaintBox1));
        // A repaint from the desktop runs the handler, from the box.
        Support::Repaint(*form_);
        QCOMPARE(repaints, 1);
        // The click has put its first prime in the box, so the repaint shows the new batch again
        // and not the one from 2.
        QCOMPARE(GridCells(form_->PaintBox1).first(), QStringLiteral("1229"));
    }

    void noFocusAtStart()
    {
        // Null when no widget has the focus, which passes as well. The casts below give the list
        // one element type, as the three controls are of different classes.
        QWidget* focus = QApplication::focusWidget();
        for (TControl* c : {static_cast<TControl*>(form_->BitBtn1), static_cast<TControl*>(form_->BitBtn2),
                 static_cast<TControl*>(form_->Edit1)})
            QVERIFY(QtWidget(c) != focus);
    }
};

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
