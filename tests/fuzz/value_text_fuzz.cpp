// Texts typed by users or read from settings files and documents, and bytes
// from the line, into values of every measure: reading never throws and never
// corrupts, and a value read from bytes gives back the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "catalogue/ValueText.h"
#include "tests/catalogue/ValueTypes.h"

using namespace Dravenco;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const auto& all = Testing::AllValueTypes();
    const Testing::ValueTypeCase& c = all[(data[0] & 0x3F) % all.size()];
    const bool timeFormat = data[0] & 0x40;
    const bool hourCounterFormat = data[0] & 0x80;
    const RTTypePure& type = *c.type;

    std::wstring text;
    for (size_t i = 1; i < size; ++i) text.push_back(static_cast<wchar_t>(data[i]));
    boost::any value = type.NewValue();
    FromWString(type, text, value, timeFormat, hourCounterFormat);
    FromWStringFmt(type, text, value);
    const std::wstring shown = ToWString(type, value, timeFormat, hourCounterFormat);
    if (shown.empty()) __builtin_trap();

    const size_t width = c.bytes + (c.bits + 7) / 8;
    if (size - 1 >= width && c.bits == 0) {
        const VUC bytes(data + 1, data + 1 + width);
        boost::any fromBytes = type.NewValue();
        type.FromVUC(bytes, fromBytes);
        if (type.ToVUC(fromBytes) != bytes) __builtin_trap();
        boost::any reread = type.NewValue();
        FromWString(type, ToWString(type, fromBytes), reread);
        if (!Same(type, reread, fromBytes)) __builtin_trap();
    }
    return 0;
}
