#pragma once
// Delays as "days hours:minutes:seconds", every number without leading zeros.
#include <string>

namespace Dravenco {

// Of the seconds modulo 16777216 (the sign kept): 90061 gives "1 1:1:1".
std::wstring DelayToDhmsText(int seconds);
// Reads "d h:m:s", "d h:m", "d h", "h:m:s", "h:m" and a lone "d" (days); each
// number as the C runtime reads one (blanks, a sign, up to the first
// non-digit, none is 0). Results beyond an int are held at its limits.
int DhmsTextToDelay(std::wstring text);

}  // namespace Dravenco
