#include "postbox/PostboxApp.h"

#include <string>

#include "core/Utf8WStreamBuf.h"
#include "postbox/SendSimpleMail.h"

namespace Dravenco {

namespace {

// Arguments are UTF-8 on this platform; bytes that are not become U+FFFD.
std::wstring Argument(int argc, const char* const argv[], int index) {
    return index < argc ? Utf8ToWide(argv[index]) : std::wstring();
}

}  // namespace

int PostboxApp::InitInstance(int argc, const char* const argv[]) {
    const auto result =
        SendSimpleMail(Argument(argc, argv, 1), Argument(argc, argv, 2), Argument(argc, argv, 3), messages_);
    return static_cast<int>(result);
}

}  // namespace Dravenco
