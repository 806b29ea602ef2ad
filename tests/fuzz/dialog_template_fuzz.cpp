// Dialog templates from arbitrary bytes: reading never crashes, refuses with
// its own error only, and what it reads is written back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "editors/templates/TemplateParse.h"

using namespace Dravenco;

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const unsigned char> bytes(data, size);
    try {
        const InterfWin win = ParseWinTemplate(bytes);
        const VUC again = win.WinTemplate();
        Require(again.size() == win.WinSize() && std::equal(again.begin(), again.end(), bytes.begin(), bytes.end()));
    } catch (const TemplateError&) {
    }
    return 0;
}
