#pragma once

#include <vector>

#include "figure/dislissa.h"

// The times of the first n passes: T(0) = 0 and T(k) = T(k - 1) + PASSO, each sum stored as
// SINGLE, so that they drift from k / 300 as a drawing's times do.
inline std::vector<SINGLE> pass_times(int n) {
    std::vector<SINGLE> t(static_cast<std::size_t>(n));
    for (std::size_t k = 1; k < t.size(); ++k) t[k] = static_cast<SINGLE>(t[k - 1] + PASSO);
    return t;
}
