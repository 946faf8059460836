#pragma once

#include <string>
#include <string_view>

// Exact decimals for the fuzz oracles, worked digit by digit so that they share nothing with
// the printf and strtof code under test.

// A non-negative decimal: the integer part without leading zeros ("" for zero) and the
// fraction without trailing zeros.
struct Decimal {
    std::string whole;
    std::string fraction;
};

// The value written by two strings of digits, as in "whole.fraction".
Decimal decimal_of_digits(std::string_view whole, std::string_view fraction);

// The exact value of a finite, non-negative double: every double is an integer times a power
// of two, so its expansion ends.
Decimal exact_decimal(double magnitude);

// Negative, zero or positive as a is below, equal to or above b.
int compare(const Decimal& a, const Decimal& b);

// Adds one unit in the last place of a string of decimal digits; a carry out of the first digit
// makes it one digit longer.
void increment_digits(std::string& digits);
