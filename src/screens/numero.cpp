#include "screens/numero.h"

#include <cmath>
#include <cstdlib>

namespace {

bool CIFRA(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<SINGLE> LEGGINUMERO(const std::string& APP) {
    std::size_t i = !APP.empty() && APP[0] == '-' ? 1 : 0;
    const std::size_t inizio = i;
    while (i < APP.size() && CIFRA(APP[i])) ++i;
    const std::string intera = APP.substr(inizio, i - inizio);
    std::string decimali;
    if (i < APP.size() && APP[i] == '.') {
        const std::size_t dopo = ++i;
        while (i < APP.size() && CIFRA(APP[i])) ++i;
        decimali = APP.substr(dopo, i - dopo);
    }
    if (i == inizio || i != APP.size()) return std::nullopt;

    // strtof rounds correctly; the rebuilt text always has a digit before the full stop, which
    // it needs for "." and "-.". The program keeps the C locale, so the full stop is the point.
    const std::string testo = APP.substr(0, inizio) + (intera.empty() ? "0" : intera) + "." + decimali;
    const SINGLE VALORE = std::strtof(testo.c_str(), nullptr);
    if (std::isinf(VALORE)) return std::nullopt;
    return VALORE;
}
