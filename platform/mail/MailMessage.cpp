/*
 * Builds the complete text of a mail in memory: it first refuses header fields that hold control
 * characters, then encodes subject and body and joins them under fixed MIME headers. The recipient
 * goes into its header as it stands, so the check is all that keeps it on one line.
 */
#include "platform/mail/MailMessage.h"

#include "platform/mail/MailEncoding.h"
#include "platform/mail/MailError.h"

namespace Dravenco::Platform {

namespace {

// A control character in a header could end it or hide what follows: C0, DEL,
// the C1 range (U+0080..U+009F) and the line and paragraph separators.
bool HoldsControl(const std::string& field) {
    for (size_t i = 0; i < field.size(); ++i) {
        const auto byte = static_cast<unsigned char>(field[i]);
        const auto next = i + 1 < field.size() ? static_cast<unsigned char>(field[i + 1]) : 0;
        // In UTF-8 the C1 range is C2 followed by 80 to 9F. The lead byte has to be tested too,
        // since C3 80 is an ordinary letter.
        if (byte < 0x20 || byte == 0x7F || (byte == 0xC2 && next >= 0x80 && next <= 0x9F)) return true;
        if (byte == 0xE2 && next == 0x80 && i + 2 < field.size() &&
            (static_cast<unsigned char>(field[i + 2]) == 0xA8 || static_cast<unsigned char>(field[i + 2]) == 0xA9))
            return true;
    }
    return false;
}

// Line breaks are control characters as well; testing them first gives them the more exact
// message.
void RefuseLineBreak(const std::string& field, const std::string& name) {
    if (field.find_first_of("\r\n") != std::string::npos)
        throw MailError(MailResult::Refused, "The " + name + " contains a line break; no mail was sent.");
    if (HoldsControl(field))
        throw MailError(MailResult::Refused, "The " + name + " contains a control character; no mail was sent.");
}

// An empty value leaves no blank after the colon: an empty subject gives "Subject:".
std::string Header(const std::string& name, const std::string& value) {
    return name + ":" + (value.empty() ? "" : " " + value) + "\n";
}

}  // namespace

std::string ComposeMessage(const SimpleMail& mail) {
    RefuseLineBreak(mail.recipient, "recipient");
    RefuseLineBreak(mail.subject, "subject");
    std::string body = QuotedPrintable(mail.text);
    // Ends the last line of the text; an empty text stays empty.
    if (!body.empty() && body.back() != '\n') body += '\n';
    return Header("To", mail.recipient) + Header("Subject", EncodedWords(mail.subject)) +
           Header("MIME-Version", "1.0") + Header("Content-Type", "text/plain; charset=UTF-8") +
           Header("Content-Transfer-Encoding", "quoted-printable") + "\n" + body;
}

}  // namespace Dravenco::Platform
