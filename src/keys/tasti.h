#pragma once

#include <array>
#include <bitset>
#include <cstdint>

#include "platform/key_table.h"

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

// The scan codes come from the keyboard's table, which the front ends' key maps share.
using gfx::KeyMod;
using gfx::scan_code;

constexpr std::uint8_t STAB = scan_code(KeyMod::Shift, "tab");
constexpr std::uint8_t AQ = scan_code(KeyMod::Alt, "q"), AW = scan_code(KeyMod::Alt, "w"),
                       AE = scan_code(KeyMod::Alt, "e"), AR = scan_code(KeyMod::Alt, "r"),
                       AT = scan_code(KeyMod::Alt, "t"), AY = scan_code(KeyMod::Alt, "y"),
                       AU = scan_code(KeyMod::Alt, "u"), AI = scan_code(KeyMod::Alt, "i"),
                       AO = scan_code(KeyMod::Alt, "o"), AP = scan_code(KeyMod::Alt, "p");
constexpr std::uint8_t AA = scan_code(KeyMod::Alt, "a"), AS = scan_code(KeyMod::Alt, "s"),
                       AD = scan_code(KeyMod::Alt, "d"), AF = scan_code(KeyMod::Alt, "f"),
                       AG = scan_code(KeyMod::Alt, "g"), AH = scan_code(KeyMod::Alt, "h"),
                       AJ = scan_code(KeyMod::Alt, "j"), AK = scan_code(KeyMod::Alt, "k"),
                       AL = scan_code(KeyMod::Alt, "l");
constexpr std::uint8_t AZ = scan_code(KeyMod::Alt, "z"), AX = scan_code(KeyMod::Alt, "x"),
                       AC = scan_code(KeyMod::Alt, "c"), AV = scan_code(KeyMod::Alt, "v"),
                       AB = scan_code(KeyMod::Alt, "b"), AN = scan_code(KeyMod::Alt, "n"),
                       AM = scan_code(KeyMod::Alt, "m");
constexpr std::uint8_t F1 = scan_code(KeyMod::None, "f1"), F2 = scan_code(KeyMod::None, "f2"),
                       F3 = scan_code(KeyMod::None, "f3"), F4 = scan_code(KeyMod::None, "f4"),
                       F5 = scan_code(KeyMod::None, "f5"), F6 = scan_code(KeyMod::None, "f6"),
                       F7 = scan_code(KeyMod::None, "f7"), F8 = scan_code(KeyMod::None, "f8"),
                       F9 = scan_code(KeyMod::None, "f9"), F10 = scan_code(KeyMod::None, "f10");
constexpr std::uint8_t SF1 = scan_code(KeyMod::Shift, "f1"), SF2 = scan_code(KeyMod::Shift, "f2"),
                       SF3 = scan_code(KeyMod::Shift, "f3"), SF4 = scan_code(KeyMod::Shift, "f4"),
                       SF5 = scan_code(KeyMod::Shift, "f5"), SF6 = scan_code(KeyMod::Shift, "f6"),
                       SF7 = scan_code(KeyMod::Shift, "f7"), SF8 = scan_code(KeyMod::Shift, "f8"),
                       SF9 = scan_code(KeyMod::Shift, "f9"), SF10 = scan_code(KeyMod::Shift, "f10");
constexpr std::uint8_t CF1 = scan_code(KeyMod::Ctrl, "f1"), CF2 = scan_code(KeyMod::Ctrl, "f2"),
                       CF3 = scan_code(KeyMod::Ctrl, "f3"), CF4 = scan_code(KeyMod::Ctrl, "f4"),
                       CF5 = scan_code(KeyMod::Ctrl, "f5"), CF6 = scan_code(KeyMod::Ctrl, "f6"),
                       CF7 = scan_code(KeyMod::Ctrl, "f7"), CF8 = scan_code(KeyMod::Ctrl, "f8"),
                       CF9 = scan_code(KeyMod::Ctrl, "f9"), CF10 = scan_code(KeyMod::Ctrl, "f10");
constexpr std::uint8_t AF1 = scan_code(KeyMod::Alt, "f1"), AF2 = scan_code(KeyMod::Alt, "f2"),
                       AF3 = scan_code(KeyMod::Alt, "f3"), AF4 = scan_code(KeyMod::Alt, "f4"),
                       AF5 = scan_code(KeyMod::Alt, "f5"), AF6 = scan_code(KeyMod::Alt, "f6"),
                       AF7 = scan_code(KeyMod::Alt, "f7"), AF8 = scan_code(KeyMod::Alt, "f8"),
                       AF9 = scan_code(KeyMod::Alt, "f9"), AF10 = scan_code(KeyMod::Alt, "f10");
constexpr std::uint8_t RITCR = scan_code(KeyMod::None, "home");
constexpr std::uint8_t SU = scan_code(KeyMod::None, "up");
constexpr std::uint8_t PU = scan_code(KeyMod::None, "pgup");
constexpr std::uint8_t SIN = scan_code(KeyMod::None, "left");
constexpr std::uint8_t DES = scan_code(KeyMod::None, "right");
constexpr std::uint8_t FINE = scan_code(KeyMod::None, "end");
constexpr std::uint8_t GIU = scan_code(KeyMod::None, "down");
constexpr std::uint8_t PD = scan_code(KeyMod::None, "pgdn");
constexpr std::uint8_t INS = scan_code(KeyMod::None, "ins");
constexpr std::uint8_t DEL = scan_code(KeyMod::None, "del");
constexpr std::uint8_t CSIN = scan_code(KeyMod::Ctrl, "left");
constexpr std::uint8_t CDES = scan_code(KeyMod::Ctrl, "right");
constexpr std::uint8_t CFINE = scan_code(KeyMod::Ctrl, "end");
constexpr std::uint8_t CPD = scan_code(KeyMod::Ctrl, "pgdn");
constexpr std::uint8_t CRITCR = scan_code(KeyMod::Ctrl, "home");
constexpr std::uint8_t A1 = scan_code(KeyMod::Alt, "1"), A2 = scan_code(KeyMod::Alt, "2"),
                       A3 = scan_code(KeyMod::Alt, "3"), A4 = scan_code(KeyMod::Alt, "4"),
                       A5 = scan_code(KeyMod::Alt, "5"), A6 = scan_code(KeyMod::Alt, "6"),
                       A7 = scan_code(KeyMod::Alt, "7"), A8 = scan_code(KeyMod::Alt, "8"),
                       A9 = scan_code(KeyMod::Alt, "9"), A0 = scan_code(KeyMod::Alt, "0");
constexpr std::uint8_t CPU = scan_code(KeyMod::Ctrl, "pgup");

}  // namespace TASTI
