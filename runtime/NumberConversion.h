#pragma once

#include "ValueTypes.h"

#include <string>
#include <string_view>

namespace tarvex {

// Text to number.
//
// Reads a decimal number from the start of `text`: leading blanks (space, tab,
// no-break space), an optional sign, digits with at most one decimal
// separator (comma or point) and at least one digit, then an optional
// exponent (e or E, optional sign, at least one digit). Whatever follows the
// number is ignored, so "175 cm" reads as 175 and "86,7kg" as 86.7.
//
// The value is the decimal correctly rounded to a double. Beyond the double
// range it is an infinity of the number's sign, below it a zero of that sign.
// The empty text gives 0; a text that does not start with a number raises
// RuntimeErrorKind::TypeMismatch. Runs in time linear in the text's length.
double textToNumber(TextView text);

// The double nearest to a decimal written in plain ASCII: digits with at
// most one point and at least one digit, then an optional exponent ("e",
// optional sign, digits); rounded to nearest, ties to even, as
// std::from_chars reads it, and beyond the range an infinity or a zero.
// Where the standard library lacks floating-point from_chars, textToNumber
// reads with this. Runs in time linear in the length.
double decimalToDouble(std::string_view number);

// Stores a double as a Single, rounded to nearest; beyond the Single range the
// result is an infinity of the value's sign. Never raises.
Single storeAsSingle(double value);

// Writes a Single as the shortest decimal that reads back as the same Single,
// with a decimal comma and no blanks ("22,857143", "25", "1e+20"). Infinities
// read "unendlich" and "-unendlich", not-a-number "keine Zahl".
Text singleToText(Single value);

// A finite Single's shortest digits, written in any plain decimal form
// ("22.857143", "1e+20", "150000000000", "1.5e-45"), laid out as
// std::to_chars lays out a float: fixed or scientific ("d.ddde+XX", at least
// two exponent digits), whichever is shorter, fixed on a tie; a whole number
// in fixed form shows all its digits, as the value has them. Where the
// standard library lacks floating-point to_chars, singleToText takes the
// shortest digits from fmt's Dragonbox and lays them out with this.
std::string layOutLikeToChars(Single value, std::string_view shortest);

} // namespace tarvex
