#include "postbox/PostboxApp.h"

#include <string>

#include "core/Utf8WStreamBuf.h"
#include "postbox/SendSimpleMail.h"

namespace Dravenco {

namespace {

// Arguments are UTF-8 on this platform; in the subject and the text, bytes that are not become U+FFFD.
std::wstring Argument(int argc, const char* const argv[], int index) {
    return index < argc ? Utf8ToWide(argv[index]) : std::wstring();
}

}  // namespace

int PostboxApp::InitInstance(int argc, const char* const argv[]) {
    // A replacement character in a subject or text changes a word; in the
    // recipient it sends the mail to another address, or to none.
    if (argc > 1 && FirstNonUtf8Byte(argv[1]) != std::string_view::npos) {
        messages_ << "postbox: The recipient is not valid UTF-8; no mail was sent." << std::endl;
        return static_cast<int>(Platform::MailResult::Refused);
    }
    const auto result =
        SendSimpleMail(Argument(argc, argv, 1), Argument(argc, argv, 2), Argument(argc, argv, 3), messages_);
    return static_cast<int>(result);
}

}  // namespace Dravenco
