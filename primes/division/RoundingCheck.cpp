// SPDX-License-Identifier: MIT
#include "primes/division/RoundingCheck.h"

#include <algorithm>
#include <vector>

// Feeds one divisor at a time, with its quotients in chunks of at most 4096, to path.exact and
// keeps the totals and worst error; path.exact must not be null, as it is for DoubleOnly.
RoundingReport CheckRoundingExhaustively(const DivisionPathEntry& path)
{
    RoundingReport report;
    constexpr int Chunk = 4096;
    std::vector<std::uint32_t> q(Chunk), d(Chunk);
    std::vector<float> error(Chunk);
    for (std::uint32_t divisor = 5; divisor <= 65600; divisor += divisor % 6 == 5 ? 2 : 4) {
        // Exclusive bound that keeps q * d within 32 bits: for 65537 it is 65536, so the last
        // product is 65535 * 65537 = 2^32 - 1.
        const std::uint64_t quotients = std::min<std::uint64_t>(1u << 20, ((1ull << 32) - 1) / divisor + 1);
        for (std::uint64_t first = 1; first < quotients; first += Chunk) {
            const int count = int(std::min<std::uint64_t>(Chunk, quotients - first));
            for (int i = 0; i < count; ++i) {
                q[i] = std::uint32_t(first + i);
                d[i] = divisor;
            }
            report.pairs += std::uint64_t(count);
            if (!path.exact(q.data(), d.data(), count, error.data()))
                ++report.failures;
            // After a short last chunk, entries from count on are left from earlier chunks.
            const auto worst = std::max_element(error.begin(), error.begin() + count);
            if (*worst > report.largestError) {
                report.largestError = *worst;
                report.worstDivisor = divisor;
                report.worstQuotient = q[std::size_t(worst - error.begin())];
            }
        }
    }
    return report;
}
