// SPDX-License-Identifier: MIT
#include "Oracle.h"
#include "QtWidget.h"
#include "Support.h"
#include "Unit1.h"

#include <QAccessible>
#include <QTest>

// What assistive technology is told of the window: a name for every control,
// and the grid as a table of the numbers drawn in it now.
class TestAccessibility : public QObject {
    Q_OBJECT
    std::unique_ptr<TApplication> application_;
    std::unique_ptr<TForm1> form_;

    QAccessibleTableInterface* Table() const
    {
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(QtWidget(form_->PaintBox1));
        return grid ? grid->tableInterface() : nullptr;
    }
    QStringList Read() const
    {
        QStringList cells;
        QAccessibleTableInterface* table = Table();
        for (int row = 0; row < table->rowCount(); ++row)
            for (int column = 0; column < table->columnCount(); ++column)
                cells << table->cellAt(row, column)->text(QAccessible::Name);
        return cells;
    }

private slots:
    void initTestCase() { application_ = Support::StartApplication(); }
    void init() { form_ = Support::NewWindow(); }
    void cleanup() { form_.reset(); }
    void cleanupTestCase() { application_.reset(); }

    void everyControlHasAName_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("restart button") << "BitBtn1"
                                        << "herstarten";
        QTest::newRow("next button") << "BitBtn2"
                                     << "volgende";
        QTest::newRow("number box") << "Edit1"
                                    << "startnummer";
        QTest::newRow("label") << "Label1"
                               << "startnummer";
        QTest::newRow("link") << "Label2"
                              << "www.example.com";
        QTest::newRow("logo") << "Image1"
                              << "logo";
        QTest::newRow("grid") << "PaintBox1"
                              << "priemgetallen";
    }
    void everyControlHasAName()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QWidget* widget = QtWidget(form_->FindControl(control.toStdString()));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Name), name);
    }

    void gridIsATableOfTheNumbersShown()
    {
        QAccessibleTableInterface* table = Table();
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 25);
        QCOMPARE(table->columnCount(), 8);
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(QtWidget(form_->PaintBox1));
        QCOMPARE(grid->role(), QAccessible::Table);
        QCOMPARE(grid->childCount(), 200);
        QCOMPARE(Read(), Support::Expected(Oracle::PrimesFrom(2, 200)));
        QAccessibleInterface* last = table->cellAt(24, 7);
        QCOMPARE(last->role(), QAccessible::Cell);
        QCOMPARE(last->tableCellInterface()->rowIndex(), 24);
        QCOMPARE(last->tableCellInterface()->columnIndex(), 7);
        QCOMPARE(grid->indexOfChild(last), 199);
        QCOMPARE(last->rect().size(), QSize(100, 20));

        // It follows what is drawn: a batch, then empty bands after a refusal.
        form_->BitBtn2->Click();
        QCOMPARE(Read(), Support::Expected(Oracle::PrimesFrom(1224, 200)));
        Support::MessageWatcher messages;
        form_->Edit1->Text = "999999999";
        Support::Repaint(*form_);
        QCOMPARE(Read().join(""), QString());
        QTRY_COMPARE(messages.seen.size(), 1);
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
