// SPDX-License-Identifier: MIT
#include "platform/Colours.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtWidget.h"
#include "tests/Support.h"
#include "window/Unit1.h"
#include "window/WebAddress.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMouseEvent>
#include <QTest>
#include <QUrl>

// Takes the addresses that the program asks the desktop to open.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // Addresses in the order the handler received them. init() empties the list, so the counts in
    // a test cover only its own clicks.
    QList<QUrl> opened;
public slots:
    // QDesktopServices finds this slot by the name "open" given in initTestCase(), so renaming it
    // or changing its QUrl parameter breaks the link without a compile error.
    void open(const QUrl& url) { opened.append(url); }
};

namespace {

// Pixel counts taken from one picture of a label; InkOf() fills them.
struct LabelInk {
    int blue = 0;
    int red = 0;
    int underlineRows = 0; // rows where the ink runs across the whole caption
};

// Classifies each pixel of the grabbed label by loose colour limits. Blue needs a red part below
// 60 and red one above 200, so no pixel counts as both, and edge pixels blended halfway into the
// face count as neither.
LabelInk InkOf(TLabel* label)
{
    const QImage image = QtWidget(label)->grab().toImage();
    LabelInk ink;
    for (int y = 0; y < image.height(); ++y) {
        int inRow = 0;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            const bool blue = qBlue(p) > 200 && qRed(p) < 60 && qGreen(p) < 60;
            const bool red = qRed(p) > 200 && qBlue(p) < 60 && qGreen(p) < 60;
            ink.blue += blue;
            ink.red += red;
            inRow += blue || red;
        }
        // Letters leave gaps between them, so a row filled for nine tenths is taken as the
        // underline: a label 100 pixels wide needs 90 ink pixels in one row.
        ink.underlineRows += inRow >= image.width() * 9 / 10;
    }
    return ink;
}

} // namespace

// The application lives for the whole run, while each test gets a new window and an empty
// recorder, so hover state and clicks don't carry over.
class TestLink : public QObject {
    Q_OBJECT
    std::unique_ptr<TApplication> application_;
    std::unique_ptr<TForm1> form_;
    // Registered with QDesktopServices by pointer, so the handlers are unset in cleanupTestCase()
    // before this object goes away.
    UrlRecorder recorder_;

    QWidget* Link() const { return QtWidget(form_->Label2); }
    void Enter() { QTest::mouseMove(Link(), Link()->rect().center()); }
    // A point over the grid, well clear of the label at the left edge of the window.
    void Leave() { QTest::mouseMove(QtWidget(form_.get()), QPoint(600, 20)); }

private slots:
    void initTestCase()
    {
        application_ = Support::StartApplication();
        // Both schemes go to the recorder, so no browser opens during the tests whichever of the
        // two WebUrl uses.
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &recorder_, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder_, "open");
    }
    void init()
    {
        form_ = Support::NewWindow();
        recorder_.opened.clear();
    }
    void cleanup()
    {
        Support::ResetMessages();
        form_.reset();
    }
    void cleanupTestCase()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        application_.reset();
    }

    void captionIsTheHostName()
    {
        // The caption and the host part of WebUrl are both compared with WebHost, so changing one
        // of the two addresses alone fails here.
        QCOMPARE(QString::fromStdString(form_->Label2->Caption), QString::fromUtf8(WebHost));
        QCOMPARE(QUrl(QString::fromUtf8(WebUrl)).host(), QString::fromUtf8(WebHost));
        QCOMPARE(QUrl(QString::fromUtf8(WebUrl)).path(), QStringLiteral("/"));
        QCOMPARE(Link()->pos(), QPoint(8, 56));
    }

    void blueAtRestRedUnderlinedUnderThePointer()
    {
        // Moves the pointer off the label first, so the look at rest doesn't depend on where an
        // earlier test left it.
        Leave();
        LabelInk rest = InkOf(form_->Label2);
        QVERIFY(rest.blue > 50);
        QCOMPARE(rest.red, 0);
        QCOMPARE(rest.underlineRows, 0);
        QVERIFY(form_->Label2->Font->Style().Contains(fsBold));

        Enter();
        const LabelInk hover = InkOf(form_->Label2);
        QVERIFY(hover.red > 50);
        QCOMPARE(hover.blue, 0);
        QVERIFY(hover.underlineRows >= 1);
        // Hovering adds the underline to the font style; bold must survive that change.
        QVERIFY(form_->Label2->Font->Style().Contains(fsBold));

        // The second visit to rest checks that leaving undoes both the red and the underline.
        Leave();
        rest = InkOf(form_->Label2);
        QVERIFY(rest.blue > 50);
        QCOMPARE(rest.red, 0);
        QCOMPARE(rest.underlineRows, 0);
    }

    // Captions in fixed colours are drawn in those colours under a light
    // scheme, and stay readable on the face of a dark one: a lighter shade of
    // the same hue only where the colour itself would all but vanish (below
    // 3:1; the desktop asks for no high contrast here).
    void captionsUnderAColourScheme_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("hovered");
        QTest::addColumn<bool>("dark");
        // Four captions under two schemes give eight rows, each named after its scheme.
        for (bool dark : {false, true}) {
            const char* scheme = dark ? "dark" : "light";
            QTest::addRow("volgende, %s", scheme) << "BitBtn2" << QColor(0, 128, 0) << false << dark;
            QTest::addRow("herstarten, %s", scheme) << "BitBtn1" << QColor(255, 0, 0) << false << dark;
            QTest::addRow("link, %s", scheme) << "Label2" << QColor(0, 0, 255) << false << dark;
            QTest::addRow("link under the pointer, %s", scheme) << "Label2" << QColor(255, 0, 0) << true << dark;
        }
    }
    void captionsUnderAColourScheme()
    {
        QFETCH(QString, control);
        QFETCH(QColor, colour);
        QFETCH(bool, hovered);
        QFETCH(bool, dark);
        // The palette belongs to the whole application. It is put back before the first check,
        // because a failing check returns at once and would leave the dark scheme to later tests.
        const QPalette before = QApplication::palette();
        QPalette scheme = before;
        if (dark) {
            // Window and Button get the same dark grey, so the single face colour used below holds
            // for the label as well as for the buttons.
            for (auto role : {QPalette::Window, QPalette::Button})
                scheme.setColor(role, QColor(66, 66, 69));
            scheme.setColor(QPalette::WindowText, Qt::white);
            scheme.setColor(QPalette::ButtonText, Qt::white);
            QApplication::setPalette(scheme);
            // Lets the widgets handle the palette change before their picture is taken.
            QCoreApplication::processEvents();
        }
        if (hovered)
            Enter();
        else
            Leave();
        QWidget* widget = QtWidget(form_->FindControl(control.toStdString()));
        const QImage image = widget->grab().toImage();
        const QColor face = scheme.color(QPalette::Button);
        QApplication::setPalette(before);
        QCoreApplication::processEvents();
        // The ink: of the pixels of the caption's hue, the one that stands
        // out most from the face.
        const auto contrast = [](const QColor& a, const QColor& b) {
            return ContrastRatio(FromQColor(a), FromQColor(b));
        };
        // Stays invalid until a first pixel matches, and that pixel is taken without a contrast
        // comparison.
        QColor ink;
        int exact = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor p = image.pixelColor(x, y);
                exact += p == colour;
                // Hue may differ by 10 degrees: for the green at 120, from 110 to 130. The
                // saturation limit is needed because Qt gives greys the hue -1, which would
                // otherwise pass as close to red at 0.
                if (p.hslSaturation() > 200 && std::abs(p.hslHue() - colour.hslHue()) <= 10 &&
                    (!ink.isValid() || contrast(p, face) > contrast(ink, face)))
                    ink = p;
            }
        QVERIFY2(ink.isValid(), "no ink of the caption's hue");
        const QString seen = QStringLiteral("%1 on %2: %3; %4 pixels of %5")
                                 .arg(ink.name(), face.name())
                                 .arg(contrast(ink, face))
                                 .arg(exact)
                                 .arg(colour.name());
        // The stems of the letters are the colour itself, pixel for pixel;
        // only their edges blend into the face.
        if (!dark) {
            QVERIFY2(exact >= 20, qPrintable(seen));
            return;
        }
        QVERIFY2(contrast(ink, face) >= LargeTextContrast, qPrintable(seen));
        // On the dark face the exact colour is demanded only if it has enough contrast itself;
        // otherwise the ink must be a lighter shade.
        if (contrast(colour, face) >= LargeTextContrast)
            QVERIFY2(exact >= 20, qPrintable(seen));
        else
            QVERIFY2(ink.lightness() > colour.lightness(), qPrintable(seen));
    }

    // The link shows itself by colour and underline only; the pointer stays the plain arrow.
    void pointerShapeUnchanged() { QCOMPARE(Link()->cursor().shape(), Qt::ArrowCursor); }

    void clickOpensThePageOnce()
    {
        // The hover check at the end relies on the pointer having entered before the click.
        Enter();
        QTest::mouseClick(Link(), Qt::LeftButton, {}, Link()->rect().center());
        QCOMPARE(recorder_.opened.size(), 1);
        QCOMPARE(recorder_.opened.first(), QUrl(QString::fromUtf8(WebUrl)));
        // The pointer is still there: the label keeps its hover look.
        QVERIFY(InkOf(form_->Label2).red > 50);
    }

    // A double click is one click: the page is asked for once.
    void doubleClickOpensThePageOnce()
    {
        Enter();
        const QPoint centre = Link()->rect().center();
        // As the desktop delivers one: a click, then a press that is also a
        // double click, and its release.
        QTest::mouseClick(Link(), Qt::LeftButton, {}, centre);
        QTest::mousePress(Link(), Qt::LeftButton, {}, centre);
        QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(centre), Link()->mapToGlobal(QPointF(centre)),
            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers at once, so the label gets the double click before the release that
        // follows.
        QApplication::sendEvent(Link(), &twice);
        QTest::mouseRelease(Link(), Qt::LeftButton, {}, centre);
        QCOMPARE(recorder_.opened.size(), 1);
    }

    // Two gestures share one count: a left press let go 30 pixels beyond the label's corner, and a
    // right click inside it. Qt sends a release to the widget that took the press, so the first
    // one goes to the label too.
    void pressElsewhereIsNoClick()
    {
        QTest::mousePress(Link(), Qt::LeftButton, {}, Link()->rect().center());
        QTest::mouseRelease(Link(), Qt::LeftButton, {}, Link()->rect().bottomRight() + QPoint(30, 30));
        QTest::mouseClick(Link(), Qt::RightButton, {}, Link()->rect().center());
        QCOMPARE(recorder_.opened.size(), 0);
    }

    void logoShowsTheWindowColourAroundItsGreys()
    {
        // Cuts out the 125 by 30 logo, so (0, 29) is its bottom left corner and (124, 0) its top
        // right.
        const QImage image = QtWidget(form_.get())->grab().toImage().copy(8, 16, 125, 30);
        const QRgb face = ToQColor(clBtnFace).rgb();
        QCOMPARE(image.pixel(0, 29), face);
        QCOMPARE(image.pixel(124, 0), face);
        int greys = 0, nearWhite = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                nearWhite += p == qRgb(248, 248, 248);
                // The face is left out because it may itself be a neutral grey, which would count
                // as part of the logo.
                greys += p != face && qRed(p) == qGreen(p) && qGreen(p) == qBlue(p) && qRed(p) < 200;
            }
        QCOMPARE(nearWhite, 0);
        QVERIFY(greys > 100);
    }

    void iconIsThirtyTwoPixelsSquare()
    {
        Application->Initialize();
        const QIcon icon = QApplication::windowIcon();
        QVERIFY(!icon.isNull());
        QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
        // Read straight from the resource to see the stored pixel format. A missing file gives a
        // null image, whose format fails the next check.
        const QImage image(QStringLiteral(":/priemgetallen/icon.png"));
        QCOMPARE(image.format(), QImage::Format_Indexed8);
        QVERIFY(image.colorCount() <= 16);
    }
};

QTEST_MAIN(TestLink)
#include "tst_link.moc"
