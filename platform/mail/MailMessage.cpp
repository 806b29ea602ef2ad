#include "platform/mail/MailMessage.h"

#include "platform/mail/MailEncoding.h"
#include "platform/mail/MailError.h"

namespace Dravenco::Platform {

namespace {

void RefuseLineBreak(const std::string& field, const std::string& name) {
    if (field.find_first_of("\r\n") != std::string::npos)
        throw MailError(MailResult::Refused, "The " + name + " contains a line break; no mail was sent.");
}

std::string Header(const std::string& name, const std::string& value) {
    return name + ":" + (value.empty() ? "" : " " + value) + "\n";
}

}  // namespace

std::string ComposeMessage(const SimpleMail& mail) {
    RefuseLineBreak(mail.recipient, "recipient");
    RefuseLineBreak(mail.subject, "subject");
    std::string body = QuotedPrintable(mail.text);
    if (!body.empty() && body.back() != '\n') body += '\n';
    return Header("To", mail.recipient) + Header("Subject", EncodedWords(mail.subject)) +
           Header("MIME-Version", "1.0") + Header("Content-Type", "text/plain; charset=UTF-8") +
           Header("Content-Transfer-Encoding", "quoted-printable") + "\n" + body;
}

}  // namespace Dravenco::Platform
