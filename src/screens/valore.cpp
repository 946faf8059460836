#include "screens/valore.h"

#include <cmath>
#include <cstddef>
#include <cstdio>

namespace {

constexpr std::size_t kCampo = 8;
constexpr std::size_t kDecimali = 3;
constexpr std::size_t kCifreSignificative = 18;
// An integer part of 19 digits or more (10^18 and up) keeps 18 significant digits; one of 37 or
// more (10^36 and up) takes the exponent form.
constexpr std::size_t kCifreGrandi = 19;
constexpr std::size_t kCifreEsponente = 37;
// Every float is a multiple of 2^-149, so this many decimals give its exact value.
constexpr int kDecimaliEsatti = 149;

// Adds one unit in the last place of a string of decimal digits; a carry out of the first
// digit makes the string one digit longer.
void INCREMENTA(std::string& CIFRE) {
    for (std::size_t i = CIFRE.size(); i-- > 0;) {
        if (CIFRE[i] != '9') {
            ++CIFRE[i];
            return;
        }
        CIFRE[i] = '0';
    }
    CIFRE.insert(CIFRE.begin(), '1');
}

// The first `n` digits of `CIFRE`, rounded by the digit after them: 5 or more goes up, which
// sends exact halves away from zero.
std::string ARROTONDA(const std::string& CIFRE, std::size_t n) {
    std::string testa = CIFRE.substr(0, n);
    if (n < CIFRE.size() && CIFRE[n] >= '5') INCREMENTA(testa);
    return testa;
}

std::string MAGNITUDINE(double a, bool negativo) {
    // At most 39 integer digits, the point and the decimals.
    char buf[40 + 1 + kDecimaliEsatti + 1];
    std::snprintf(buf, sizeof buf, "%.*f", kDecimaliEsatti, a);
    const std::string esatto = buf;

    const std::size_t punto = esatto.find('.');
    const std::string intera = esatto.substr(0, punto);
    if (intera.size() < kCifreGrandi) {
        std::string cifre = ARROTONDA(intera + esatto.substr(punto + 1), punto + kDecimali);
        const std::size_t n_intera = cifre.size() - kDecimali;
        std::string testo = negativo ? "-" : "";
        testo.append(cifre, 0, n_intera).append(".").append(cifre, n_intera);
        return testo;
    }
    std::string cifre = ARROTONDA(intera, kCifreSignificative);
    const std::size_t esponente = cifre.size() - 1 + intera.size() - kCifreSignificative;
    if (intera.size() < kCifreEsponente) {
        cifre.resize(esponente + 1, '0');
        std::string testo = negativo ? "-" : "";
        return testo.append(cifre).append(".000");
    }
    char esp[8];
    std::snprintf(esp, sizeof esp, "%04zu", esponente);
    std::string testo = negativo ? "-" : " ";
    return testo.append(cifre, 0, 1).append(".").append(cifre, 1, kCifreSignificative - 1).append("E+").append(esp);
}

}  // namespace

std::string TESTOVALORE(SINGLE v) {
    const bool negativo = std::signbit(v);
    std::string testo;
    if (std::isnan(v))
        testo = negativo ? "-nan" : "nan";
    else if (std::isinf(v))
        testo = negativo ? "-inf" : "inf";
    else
        testo = MAGNITUDINE(std::fabs(static_cast<double>(v)), negativo);
    if (testo.size() < kCampo) testo.insert(0, kCampo - testo.size(), ' ');
    return testo;
}
