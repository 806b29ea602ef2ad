// The readers of named-range references on any text, as a template's names
// hand them over: in R1C1 form and in Calc's form. Whatever they accept must
// come back unchanged through the writers.
#include <boost/lexical_cast.hpp>

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/sheet/CalcRefs.h"
#include "platform/sheet/SheetRefs.h"

using namespace Dravenco;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Two bytes a character, so that any character can occur.
    std::wstring text;
    for (size_t i = 0; i + 1 < size; i += 2) text += wchar_t(data[i] | data[i + 1] << 8);

    try {
        const NamedRangeRef range = ParseRefersToR1C1(text);
        if (!(ParseRefersToR1C1(RangeRefText(range)) == range)) std::abort();
    } catch (const boost::bad_lexical_cast&) {
    }

    try {
        const std::wstring r1c1 = CalcRangeToR1C1(text);
        if (CalcRangeToR1C1(CalcRangeText(ParseRefersToR1C1(r1c1))) != r1c1) std::abort();
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
