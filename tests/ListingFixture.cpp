// SPDX-License-Identifier: MIT
#include "ListingFixture.h"

#include "ListingDescription.h"
#include "QtWidget.h"

#include <QTest>
#include <QWidget>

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
