#pragma once
// Numeric text: how the program turns field texts into numbers and back.
//
// All parsing and arithmetic is done in x87 extended precision (long double,
// 64-bit mantissa); a value is rounded to double when it is stored.
#include <cstdint>
#include <string>
#include <string_view>

namespace veltra {

using Extended = long double;

// "'%s' is not a valid floating point value" (EConvertError) on failure.
// sep is the current decimal separator (',' or '.').
Extended StrToFloat(std::string_view text, char sep);
// Non-throwing variant: false when the text is invalid.
bool TryStrToFloat(std::string_view text, char sep, Extended &out);
// A number text written with the separator `from` (one that StrToFloat reads
// under it) written with `to` instead; any other text is given back as it is.
std::string ChangeSeparator(const std::string &text, char from, char to);

// General format, 15 significant digits, sep as the decimal sign.
std::string FloatToStr(Extended value, char sep);

// "'%s' is not a valid integer value" (EConvertError) on failure.
int32_t StrToInt(std::string_view text);
std::string IntToStr(int32_t value);

// Format with one string argument and a pattern "%W.Ps", "%-.Ps" (also
// "%Ws", "%.Ps", "%-W.Ps"). Widths and precisions count characters (UTF-8
// code points), not bytes.
std::string Format(std::string_view pattern, std::string_view text);

// Number of UTF-8 code points, and the first n code points of a text.
size_t Utf8Length(std::string_view text);
std::string Utf8Left(std::string_view text, size_t n);
// Code points [from, from+count) (0-based); what lies beyond the end is dropped.
std::string Utf8Mid(std::string_view text, size_t from, size_t count);

}  // namespace veltra
