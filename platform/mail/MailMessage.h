#pragma once
// One plain-text e-mail as the submission program receives it on its standard
// input: the headers we write, then the text.
#include <string>

namespace Dravenco::Platform {

// Every field is UTF-8.
struct SimpleMail {
    std::string recipient;
    std::string subject;
    std::string text;
};

// The message with To, Subject and MIME headers and the text as a UTF-8 body.
// Throws MailError (Refused) when the recipient or the subject holds a line
// break, which would let the field add headers of its own.
std::string ComposeMessage(const SimpleMail& mail);

}  // namespace Dravenco::Platform
