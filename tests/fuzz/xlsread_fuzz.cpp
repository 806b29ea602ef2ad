// Any bytes as the answer of the workbook reader process: a clear error or
// sheets, never a crash; what is accepted says the same when written again.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "platform/sheet/XlsAnswer.h"

using namespace Dravenco;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view answer(reinterpret_cast<const char*>(data), size);
    try {
        const XlsAnswer parsed = ParseXlsAnswer(answer);
        const std::string again = parsed.refusal ? XlsRefusalText(*parsed.refusal) : XlsAnswerText(parsed.sheets);
        if (again != answer) std::abort();
    } catch (const std::runtime_error&) {
    }
    return 0;
}
