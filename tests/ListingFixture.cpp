// SPDX-License-Identifier: MIT
#include "ListingFixture.h"

#include "ListingDescription.h"

#include "QtWidget.h"

#include <QTest>
#include <QWidget>

std::unique_ptr<TListingForm> NewListingForm()
{
    auto form = MakeListingForm();
    form->Show();
    if (!QTest::qWaitForWindowExposed(QtWidget(form.get())))
        QTest::qFail("window not exposed", __FILE__, __LINE__);
    return form;
}
