// SPDX-License-Identifier: MIT
#include "tests/ListingFixture.h"

#include "platform/qt/QtWidget.h"
#include "tests/ListingDescription.h"

#include <QTest>
#include <QWidget>

// Brings up one application and one exposed form for the suite, then releases the form before the
// application it was made under.
void ListingFixture::initTestCase()
{
    application_ = Support::StartApplication();
    form_ = MakeListingForm();
    form_->Show();
    QVERIFY2(QTest::qWaitForWindowExposed(QtWidget(form_.get())), "window not exposed");
}

void ListingFixture::cleanupTestCase()
{
    form_.reset();
    application_.reset();
}
