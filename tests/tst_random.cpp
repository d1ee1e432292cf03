// SPDX-License-Identifier: MIT
#include "platform/qt/QtWidget.h"
#include "primes/Batch.h"
#include "tests/Oracle.h"
#include "tests/Support.h"
#include "window/Unit1.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include <optional>
#include <random>

// Drives the window with thousands of random events from fixed seeds and,
// after each, checks it against a model of the rules: the grid shows 200
// consecutive primes from where the rules say (from a sieve), or empty bands
// after a refused repaint, or is left as it was by a refused click; the
// messages are the ones the rules call for, never two open at once.
namespace {

// The highest start that is still drawn; one more is refused.
constexpr std::uint32_t Limit = 999900000;

// Text to integer as the program's conversion is documented: an optional
// plus sign, then decimal digits, up to 2147483647.
std::optional<std::int32_t> Parse(const QString& text)
{
    int i = 0;
    if (i < text.size() && text[i] == u'+')
        ++i;
    // Refuses both an empty text and a lone plus sign.
    if (i == text.size())
        return std::nullopt;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        // Compares with the ASCII digits only, so the Arabic digit U+0663 among the pastes is
        // refused, as are spaces and a minus sign.
        if (text[i] < u'0' || text[i] > u'9')
            return std::nullopt;
        value = value * 10 + (text[i].unicode() - u'0');
        // Checked after each digit, so the value never exceeds 21474836479 and a long text can't
        // overflow the 64 bits.
        if (value > 2147483647LL)
            return std::nullopt;
    }
    return std::int32_t(value);
}

// What the window should hold, beginning with the state of a newly opened one. Each event handler
// below changes only what the matching real event may change.
struct Model {
    QString box = "2";
    // The 200th prime is 1223; 1224 is divisible by 6 and 1225 leaves 1, so the next page starts
    // its search there.
    std::uint32_t start = 1225;
    QStringList grid = Support::Expected(Oracle::PrimesFrom(2, 200));
    int messages = 0;
    // The last message shown: once dismissed, a repaint does not report it
    // again until a key is pressed.
    QString held;

    void Report(const QString& text, bool repaint)
    {
        // Only a repaint is silenced, and only for the same text; a click or key reports again
        // each time.
        if (repaint && text == held)
            return;
        ++messages;
        held = text;
    }
    void KeyPressed() { held.clear(); }
    void ShowPrimes(bool repaint = false)
    {
        // A refusal leaves box, start and grid alone. The grid is empty afterwards only if
        // Repainted() cleared it first.
        if (start > Limit) {
            Report(QStringLiteral("number too big"), repaint);
            return;
        }
        const auto primes = Oracle::PrimesFrom(start < 8 ? 2 : start, 200);
        // Starts below 8 show the page from 2 and keep the box as typed, so "7" stays "7". From 8
        // on the box takes the first prime shown: 1225 gives 1229.
        if (start >= 8)
            box = QString::number(primes.front());
        grid = Support::Expected(primes);
        std::uint32_t next = primes.back() + 1;
        // Moves on to a number not divisible by 2 or 3. It need not be prime: 1225 is 35 times 35.
        while (next % 6 != 1 && next % 6 != 5)
            ++next;
        start = next;
    }
    // Only the start changes here; the grid waits for a click or a repaint. Text that can't be
    // read leaves the start as it was.
    void KeyReleased()
    {
        if (box.isEmpty())
            box = "2";
        if (auto value = Parse(box))
            start = std::uint32_t(*value);
        else
            Report(Conversion(), false);
    }
    void Repainted()
    {
        // Emptied before the box is read, so both kinds of refusal leave empty bands.
        grid = QStringList(200);
        if (auto value = Parse(box)) {
            // Starting again from the box shows the same page: after a click the box holds that
            // page's first prime, while start has already moved past its last.
            start = std::uint32_t(*value);
            ShowPrimes(true);
        } else {
            Report(Conversion(), true);
        }
    }
    QString Conversion() const { return QStringLiteral("'%1' is not a valid integer value").arg(box); }
};

} // namespace

class TestRandom : public QObject {
    Q_OBJECT
    std::unique_ptr<TApplication> application_;

private slots:
    void initTestCase() { application_ = Support::StartApplication(); }
    void cleanup() { Support::ResetMessages(); }
    void cleanupTestCase() { application_.reset(); }

    void randomSession_data()
    {
        QTest::addColumn<unsigned>("seed");
        QTest::addColumn<int>("steps");
        // One row for each seed, so a failure names the session to run again.
        for (unsigned seed : {1u, 2u, 3u, 20261215u})
            QTest::addRow("seed %u", seed) << seed << 1500;
    }
    void randomSession()
    {
        QFETCH(unsigned, seed);
        QFETCH(int, steps);
        std::mt19937 random(seed);
        auto form = Support::NewWindow();
        auto* box = static_cast<QLineEdit*>(QtWidget(form->Edit1));
        Support::MessageWatcher watcher;
        int mostOpen = 0;
        // Counts the visible message boxes at each opening, the new one included.
        watcher.onOpen = [&](QMessageBox*) {
            int open = 0;
            for (QWidget* w : QApplication::topLevelWidgets())
                open += w->isVisible() && qobject_cast<QMessageBox*>(w) != nullptr;
            mostOpen = std::max(mostOpen, open);
        };
        Model model;
        const QString others = QStringLiteral("a -.+xZ/");
        // Includes text that is cut to nine characters, signs, and numbers around the limit.
        const QStringList pastes = {"-5", "abc", "12 34", "0", "7", "999999999", "1000", "+7", "-2147483648",
            "99999999999", "", "0x1F", "999895697", "999899990", "999900000", "2147483648", "\u0663"};
        int events = 0; // key presses and releases, clicks, pastes, repaints
        // Even the End key counts as a press and a release: it lets a held message be reported
        // again and reads the box anew, so a bad text gives a message.
        auto click = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
            events += 2;
            QTest::keyClick(box, key, modifiers);
            model.KeyPressed();
            model.KeyReleased();
        };
        QString log;
        for (int step = 0; step < steps; ++step) {
            // Of 100 values, 30 type a digit, 8 another character, 12 erase, 6 paste, 24 show the
            // next page, 6 restart and 14 repaint.
            const int action = std::uniform_int_distribution<int>(0, 99)(random);
            if (action < 30) {
                // A digit at the end of the box.
                click(Qt::Key_End);
                const int digit = std::uniform_int_distribution<int>(0, 9)(random);
                QTest::keyClick(box, char('0' + digit));
                events += 2;
                model.KeyPressed();
                // A tenth character is dropped, but its key press and release still take effect.
                if (model.box.size() < 9)
                    model.box += QChar(u'0' + digit);
                model.KeyReleased();
                log = "digit";
            } else if (action < 38) {
                const QChar c = others[std::uniform_int_distribution<int>(0, int(others.size()) - 1)(random)];
                QTest::keyClick(box, c.toLatin1());
                events += 2;
                // The box refuses these characters, so its text stays the same; a sign or letter
                // can only get in by pasting.
                model.KeyPressed();
                model.KeyReleased();
                log = QStringLiteral("other %1").arg(c);
            } else if (action < 50) {
                click(Qt::Key_End);
                QTest::keyClick(box, Qt::Key_Backspace);
                events += 2;
                model.KeyPressed();
                // With "2" in the box this leaves nothing, and KeyReleased() puts "2" back.
                model.box.chop(1);
                model.KeyReleased();
                log = "backspace";
            } else if (action < 56) {
                const QString text =
                    pastes[std::uniform_int_distribution<int>(0, int(pastes.size()) - 1)(random)];
                QApplication::clipboard()->setText(text);
                box->selectAll();
                box->paste();
                ++events;
                // No key is involved, so start and the held message stay as they were until a
                // later event. "2147483648" is cut to "214748364", which is valid.
                model.box = text.left(9);
                log = QStringLiteral("paste %1").arg(text);
            } else if (action < 80) {
                form->BitBtn2->Click();
                ++events;
                model.ShowPrimes();
                log = "volgende";
            } else if (action < 86) {
                form->BitBtn1->Click();
                ++events;
                // Since 2 is below 8, ShowPrimes() leaves the box at "2".
                model.start = 2;
                model.box = "2";
                model.ShowPrimes();
                log = "herstarten";
            } else {
                Support::Repaint(*form);
                ++events;
                model.Repainted();
                log = "repaint";
            }
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();

            const QString where = QStringLiteral("seed %1 step %2 (%3)").arg(seed).arg(step).arg(log);
            QVERIFY2(QString::fromStdString(form->Edit1->Text) == model.box,
                qPrintable(where + " box " + QString::fromStdString(form->Edit1->Text)));
            // StartNumber is not part of the window, so each new session also checks that opening
            // a window sets it afresh.
            QVERIFY2(
                StartNumber == model.start, qPrintable(where + " start " + QString::number(StartNumber)));
            QVERIFY2(Support::GridCells(form->PaintBox1) == model.grid, qPrintable(where + " grid"));
            // Compares running totals, so a missing or extra message fails at the step that caused
            // it.
            QVERIFY2(watcher.seen.size() == model.messages,
                qPrintable(where + QStringLiteral(" messages %1").arg(watcher.seen.size())));
        }
        // Requires exactly one: zero would mean that the session never brought up a message.
        QCOMPARE(mostOpen, 1);
        qInfo("seed %u: %d steps, %d events, %d messages", seed, steps, events, model.messages);
    }
};

QTEST_MAIN(TestRandom)
#include "tst_random.moc"
