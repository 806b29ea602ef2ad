#include "catalogue/CatalogueErrors.h"

#include "core/Utf8WStreamBuf.h"

namespace Dravenco {
namespace {

// The code as a message shows it: a damaged file's code may be of any length.
std::string QuotedCode(const std::wstring& code) {
    constexpr size_t kLongest = 40;
    return "'" + WideToUtf8(code.substr(0, kLongest)) + (code.size() > kLongest ? "...'" : "'");
}

}  // namespace

InstrBadRef::InstrBadRef(const std::wstring& code)
    : std::runtime_error("The catalogue holds no instrument model " + QuotedCode(code)) {}

InsMBBadRef::InsMBBadRef(const std::wstring& code)
    : std::runtime_error("The catalogue holds no Modbus instrument model " + QuotedCode(code)) {}

}  // namespace Dravenco
