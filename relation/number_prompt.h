// The prompt for a whole number between two bounds, and the conversion of a
// typed reply into a number.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "console/console.h"

namespace graphcomp {

// Converts a typed reply: leading spaces, one optional sign, then either
// decimal digits within the signed 32-bit range or "$" and hexadecimal
// digits read as 32-bit two's complement (at most eight significant digits),
// with nothing after the digits. Any other text gives nothing.
std::optional<std::int32_t> ParseInteger(std::string_view text);

// Asks with `prompt` until the reply is a number from `low` to `high` (`low`
// at most `high`), and returns it. Each refused reply gets one message line and the whole prompt
// again.
std::int16_t ReadBoundedInt(Console& console, std::int16_t low, std::int16_t high,
                            std::string_view prompt);

}  // namespace graphcomp
