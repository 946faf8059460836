#pragma once

#include <array>
#include <bitset>
#include <cstdint>

// A keystroke code: a plain character c is (c, 0), an extended key with scan code s is (0, s),
// and TASTI::NULLO, (0, 0), says that no keystroke was let through.
using CODTASTO = std::array<std::uint8_t, 2>;

// A set of character codes 0-255.
using CONDIZIONI = std::bitset<256>;
using NCONDIZIONI = std::bitset<256>;

// The named codes of the PC keyboard: plain characters stand first in a code, scan codes
// second behind NUL. They keep a scope of their own: CRET is also the window layer's point.
namespace TASTI {

constexpr CODTASTO NULLO{0, 0};

constexpr std::uint8_t NUL = 0;
constexpr std::uint8_t BS = 8;
constexpr std::uint8_t TAB = 9;
constexpr std::uint8_t CRET = 10;
constexpr std::uint8_t RET = 13;
constexpr std::uint8_t ESC = 27;
constexpr std::uint8_t SPACE = 32;
constexpr std::uint8_t ASTERISCO = 42;
constexpr std::uint8_t VIRGOLA = 44;
constexpr std::uint8_t VIRGOLAITALIANA = 44;
constexpr std::uint8_t VIRGOLAUSA = 46;
constexpr std::uint8_t PUNTOINTERROGATIVO = 63;
constexpr std::uint8_t CBS = 127;
constexpr std::uint8_t SPAZIOFINTO = 255;

constexpr std::uint8_t STAB = 15;
constexpr std::uint8_t AQ = 16, AW = 17, AE = 18, AR = 19, AT = 20, AY = 21, AU = 22, AI = 23, AO = 24, AP = 25;
constexpr std::uint8_t AA = 30, AS = 31, AD = 32, AF = 33, AG = 34, AH = 35, AJ = 36, AK = 37, AL = 38;
constexpr std::uint8_t AZ = 44, AX = 45, AC = 46, AV = 47, AB = 48, AN = 49, AM = 50;
constexpr std::uint8_t F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66, F9 = 67, F10 = 68;
constexpr std::uint8_t RITCR = 71;
constexpr std::uint8_t SU = 72;
constexpr std::uint8_t PU = 73;
constexpr std::uint8_t SIN = 75;
constexpr std::uint8_t DES = 77;
constexpr std::uint8_t FINE = 79;
constexpr std::uint8_t GIU = 80;
constexpr std::uint8_t PD = 81;
constexpr std::uint8_t INS = 82;
constexpr std::uint8_t DEL = 83;
constexpr std::uint8_t SF1 = 84, SF2 = 85, SF3 = 86, SF4 = 87, SF5 = 88, SF6 = 89, SF7 = 90, SF8 = 91, SF9 = 92,
                       SF10 = 93;
constexpr std::uint8_t CF1 = 94, CF2 = 95, CF3 = 96, CF4 = 97, CF5 = 98, CF6 = 99, CF7 = 100, CF8 = 101, CF9 = 102,
                       CF10 = 103;
constexpr std::uint8_t AF1 = 104, AF2 = 105, AF3 = 106, AF4 = 107, AF5 = 108, AF6 = 109, AF7 = 110, AF8 = 111,
                       AF9 = 112, AF10 = 113;
constexpr std::uint8_t CSIN = 115;
constexpr std::uint8_t CDES = 116;
constexpr std::uint8_t CFINE = 117;
constexpr std::uint8_t CPD = 118;
constexpr std::uint8_t CRITCR = 119;
constexpr std::uint8_t A1 = 120, A2 = 121, A3 = 122, A4 = 123, A5 = 124, A6 = 125, A7 = 126, A8 = 127, A9 = 128,
                       A0 = 129;
constexpr std::uint8_t CPU = 132;

}  // namespace TASTI
