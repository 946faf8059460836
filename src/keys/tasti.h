/*
 * Defines the two-byte keystroke code, the sets it is tested against and names for the values of
 * either byte. INPUT fills the code from the keyboard and checks the first byte against one set or
 * the second against another. Character codes and scan codes are both plain std::uint8_t values
 * from the same range, so the compiler cannot tell them apart: a scan code belongs in the second
 * byte and in COND2, a character in the first byte and in COND1. The scan codes are worked out at
 * compile time from the key table.
 */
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

// Also the key a ScriptItem holds when it is a wait, so is_wait() has to be asked before the key
// is used.
constexpr CODTASTO NULLO{0, 0};

// As the first byte read it announces a scan code, which INPUT then takes as a second byte.
constexpr std::uint8_t NUL = 0;
constexpr std::uint8_t BS = 8;
constexpr std::uint8_t TAB = 9;
// The line feed, not the Enter that the numeric set C2 accepts: that one is RET, 13.
constexpr std::uint8_t CRET = 10;
constexpr std::uint8_t RET = 13;
constexpr std::uint8_t ESC = 27;
constexpr std::uint8_t SPACE = 32;
constexpr std::uint8_t ASTERISCO = 42;
constexpr std::uint8_t VIRGOLA = 44;
// The same value as VIRGOLA, so the two cannot both be case labels of one switch.
constexpr std::uint8_t VIRGOLAITALIANA = 44;
// 46 is the full stop, the character C2 lets through between digits.
constexpr std::uint8_t VIRGOLAUSA = 46;
constexpr std::uint8_t PUNTOINTERROGATIVO = 63;
// The ASCII delete character, a first byte; DEL below is the scan code of the Del key, a second
// byte.
constexpr std::uint8_t CBS = 127;
// Where char is signed, READKEY gives this code as -1; the cast to std::uint8_t in INPUT makes it
// 255 again, the last index a CONDIZIONI has.
constexpr std::uint8_t SPAZIOFINTO = 255;

// The scan codes come from the keyboard's table, which the front ends' key maps share.
using gfx::KeyMod;
using gfx::scan_code;

// Shift+Tab is an extended key, (0, STAB), while Tab alone is the character (9, 0).
constexpr std::uint8_t STAB = scan_code(KeyMod::kShift, "tab");
// Alt with a letter, in the order of the keyboard's three letter rows. Such a key carries no
// character: Alt+D is (0, AD), while a capital D is ('D', 0), so a set of letters in COND1 does
// not let it through.
constexpr std::uint8_t AQ = scan_code(KeyMod::kAlt, "q"), AW = scan_code(KeyMod::kAlt, "w"),
                       AE = scan_code(KeyMod::kAlt, "e"), AR = scan_code(KeyMod::kAlt, "r"),
                       AT = scan_code(KeyMod::kAlt, "t"), AY = scan_code(KeyMod::kAlt, "y"),
                       AU = scan_code(KeyMod::kAlt, "u"), AI = scan_code(KeyMod::kAlt, "i"),
                       AO = scan_code(KeyMod::kAlt, "o"), AP = scan_code(KeyMod::kAlt, "p");
constexpr std::uint8_t AA = scan_code(KeyMod::kAlt, "a"), AS = scan_code(KeyMod::kAlt, "s"),
                       AD = scan_code(KeyMod::kAlt, "d"), AF = scan_code(KeyMod::kAlt, "f"),
                       AG = scan_code(KeyMod::kAlt, "g"), AH = scan_code(KeyMod::kAlt, "h"),
                       AJ = scan_code(KeyMod::kAlt, "j"), AK = scan_code(KeyMod::kAlt, "k"),
                       AL = scan_code(KeyMod::kAlt, "l");
constexpr std::uint8_t AZ = scan_code(KeyMod::kAlt, "z"), AX = scan_code(KeyMod::kAlt, "x"),
                       AC = scan_code(KeyMod::kAlt, "c"), AV = scan_code(KeyMod::kAlt, "v"),
                       AB = scan_code(KeyMod::kAlt, "b"), AN = scan_code(KeyMod::kAlt, "n"),
                       AM = scan_code(KeyMod::kAlt, "m");
// The function keys have a constant for each modifier state: F2 alone, SF2, CF2 and AF2. A set
// meant to take several of them has to list each one.
constexpr std::uint8_t F1 = scan_code(KeyMod::kNone, "f1"), F2 = scan_code(KeyMod::kNone, "f2"),
                       F3 = scan_code(KeyMod::kNone, "f3"), F4 = scan_code(KeyMod::kNone, "f4"),
                       F5 = scan_code(KeyMod::kNone, "f5"), F6 = scan_code(KeyMod::kNone, "f6"),
                       F7 = scan_code(KeyMod::kNone, "f7"), F8 = scan_code(KeyMod::kNone, "f8"),
                       F9 = scan_code(KeyMod::kNone, "f9"), F10 = scan_code(KeyMod::kNone, "f10");
constexpr std::uint8_t SF1 = scan_code(KeyMod::kShift, "f1"), SF2 = scan_code(KeyMod::kShift, "f2"),
                       SF3 = scan_code(KeyMod::kShift, "f3"), SF4 = scan_code(KeyMod::kShift, "f4"),
                       SF5 = scan_code(KeyMod::kShift, "f5"), SF6 = scan_code(KeyMod::kShift, "f6"),
                       SF7 = scan_code(KeyMod::kShift, "f7"), SF8 = scan_code(KeyMod::kShift, "f8"),
                       SF9 = scan_code(KeyMod::kShift, "f9"), SF10 = scan_code(KeyMod::kShift, "f10");
constexpr std::uint8_t CF1 = scan_code(KeyMod::kCtrl, "f1"), CF2 = scan_code(KeyMod::kCtrl, "f2"),
                       CF3 = scan_code(KeyMod::kCtrl, "f3"), CF4 = scan_code(KeyMod::kCtrl, "f4"),
                       CF5 = scan_code(KeyMod::kCtrl, "f5"), CF6 = scan_code(KeyMod::kCtrl, "f6"),
                       CF7 = scan_code(KeyMod::kCtrl, "f7"), CF8 = scan_code(KeyMod::kCtrl, "f8"),
                       CF9 = scan_code(KeyMod::kCtrl, "f9"), CF10 = scan_code(KeyMod::kCtrl, "f10");
// A key script reaches these by name: <alt-f1> is split into KeyMod::kAlt and "f1", the pair given
// here.
constexpr std::uint8_t AF1 = scan_code(KeyMod::kAlt, "f1"), AF2 = scan_code(KeyMod::kAlt, "f2"),
                       AF3 = scan_code(KeyMod::kAlt, "f3"), AF4 = scan_code(KeyMod::kAlt, "f4"),
                       AF5 = scan_code(KeyMod::kAlt, "f5"), AF6 = scan_code(KeyMod::kAlt, "f6"),
                       AF7 = scan_code(KeyMod::kAlt, "f7"), AF8 = scan_code(KeyMod::kAlt, "f8"),
                       AF9 = scan_code(KeyMod::kAlt, "f9"), AF10 = scan_code(KeyMod::kAlt, "f10");
// The quoted table name, not the constant's, decides which key is meant: RITCR is Home and FINE is
// End.
constexpr std::uint8_t RITCR = scan_code(KeyMod::kNone, "home");
constexpr std::uint8_t SU = scan_code(KeyMod::kNone, "up");
constexpr std::uint8_t PU = scan_code(KeyMod::kNone, "pgup");
constexpr std::uint8_t SIN = scan_code(KeyMod::kNone, "left");
constexpr std::uint8_t DES = scan_code(KeyMod::kNone, "right");
constexpr std::uint8_t FINE = scan_code(KeyMod::kNone, "end");
constexpr std::uint8_t GIU = scan_code(KeyMod::kNone, "down");
constexpr std::uint8_t PD = scan_code(KeyMod::kNone, "pgdn");
constexpr std::uint8_t INS = scan_code(KeyMod::kNone, "ins");
constexpr std::uint8_t DEL = scan_code(KeyMod::kNone, "del");
// Ctrl gives the navigation keys separate constants, so SIN in a set does not stand for Ctrl+Left
// as well.
constexpr std::uint8_t CSIN = scan_code(KeyMod::kCtrl, "left");
constexpr std::uint8_t CDES = scan_code(KeyMod::kCtrl, "right");
constexpr std::uint8_t CFINE = scan_code(KeyMod::kCtrl, "end");
constexpr std::uint8_t CPD = scan_code(KeyMod::kCtrl, "pgdn");
constexpr std::uint8_t CRITCR = scan_code(KeyMod::kCtrl, "home");
// The digit is passed as a key name, "1", not as a number. The constant goes in the second byte,
// whereas the typed digit is the character '1' in the first.
constexpr std::uint8_t A1 = scan_code(KeyMod::kAlt, "1"), A2 = scan_code(KeyMod::kAlt, "2"),
                       A3 = scan_code(KeyMod::kAlt, "3"), A4 = scan_code(KeyMod::kAlt, "4"),
                       A5 = scan_code(KeyMod::kAlt, "5"), A6 = scan_code(KeyMod::kAlt, "6"),
                       A7 = scan_code(KeyMod::kAlt, "7"), A8 = scan_code(KeyMod::kAlt, "8"),
                       A9 = scan_code(KeyMod::kAlt, "9"), A0 = scan_code(KeyMod::kAlt, "0");
// Ctrl+PgUp, the counterpart of CPD above.
constexpr std::uint8_t CPU = scan_code(KeyMod::kCtrl, "pgup");

}  // namespace TASTI
