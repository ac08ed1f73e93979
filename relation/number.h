// The conversion of a typed reply, or of a count line in a file, into a
// whole number.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace graphcomp {

// Converts a typed reply: leading spaces, one optional sign, then either
// decimal digits within the signed 32-bit range or "$" and hexadecimal
// digits read as 32-bit two's complement (at most eight significant digits),
// with nothing after the digits. Any other text gives nothing.
std::optional<std::int32_t> ParseInteger(std::string_view text);

}  // namespace graphcomp
