// SPDX-License-Identifier: MIT
#include "ListingForm.h"

TListingForm* Form1 = nullptr;
