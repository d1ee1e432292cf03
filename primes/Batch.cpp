// SPDX-License-Identifier: MIT
#include "Batch.h"

#include "Dialogs.h"
#include "Grid.h"
#include "ListingForm.h"
#include "SysUtils.h"
#include "TrialDivision.h"

std::uint32_t StartNumber = 1;
std::uint8_t CandidateStep = 2;
const std::uint8_t SmallPrimes[3] = {2, 3, 5};

namespace {
constexpr std::uint32_t SmallStart = 8;
// What to add to a number to reach the next one of the form 6k+1 or 6k+5,
// by its remainder modulo 6.
constexpr std::uint8_t ToCandidate[6] = {1, 0, 3, 2, 1, 0};
} // namespace

void ShowPrimes()
{
    if (StartNumber > StartLimit) {
        ShowMessage("number too big");
        return;
    }
    ClearGrid();
    std::uint8_t shown = 0;
    if (StartNumber < SmallStart) {
        for (std::uint8_t prime : SmallPrimes) {
            DrawPrime(prime, shown);
            ++shown;
        }
        StartNumber = 7;
    } else {
        StartNumber += ToCandidate[StartNumber % 6];
    }
    CandidateStep = StartNumber % 3 == 1 ? 4 : 2;
    do {
        if (PassesTrialDivision(StartNumber)) {
            if (shown == 0)
                Form1->Edit1->Text = IntToStr(StartNumber);
            DrawPrime(StartNumber, shown);
            ++shown;
        }
        StartNumber += CandidateStep;
        CandidateStep = 6 - CandidateStep;
    } while (shown < BatchSize);
}
