#pragma once

#include <initializer_list>

#include "keys/tasti.h"

// Looks at no more than one keystroke per pass and lets it through only if it belongs to the
// sets given: plain characters to COND1, scan codes of extended keys to COND2. A keystroke not
// let through is still taken from the keyboard. With CONTR false it looks once and returns at
// once; with CONTR true it returns only with a keystroke let through. The device hears which
// keys it lets through (want_keys).
CODTASTO INPUT(bool CONTR, CONDIZIONI COND1, CONDIZIONI COND2);

// The set of the given character codes.
CONDIZIONI key_set(std::initializer_list<unsigned> codes);

// The menu commands: 1-7, A B C D F I P S and their small letters.
extern const CONDIZIONI C1;
// The extended keys the menu lets through: those of C1's codes, which act as S does, F2, which
// opens the exploration over it, and F3, the quiz.
extern const CONDIZIONI kMenuScans;
// A numeric entry field: Enter, minus sign, full stop and the digits.
extern const CONDIZIONI C2;
// The title screen's key: the space bar.
extern const CONDIZIONI kSpaceOnly;
// A data-entry field's confirmation: S, N and their small letters.
extern const CONDIZIONI kYesNo;
