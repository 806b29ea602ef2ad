#pragma once
// The failure of one call into the spreadsheet application, with a text the
// operator can read. Thrown by value; the exports catch it, log it and show it.
#include <string>

namespace Dravenco {

struct BadAutoWrap {
    std::wstring message_;
};

}  // namespace Dravenco
