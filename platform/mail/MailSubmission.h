#pragma once
// Hands one mail to the machine's mail submission program, the sendmail
// interface every Debian mail transport provides: `<program> -i -- <recipient>`
// with the message on its standard input. The transport holds any credentials.
#include <string>

#include "platform/mail/MailMessage.h"

namespace Dravenco::Platform {

// The submission program: $X571M_SENDMAIL when set and not empty, else /usr/sbin/sendmail.
std::string SubmissionProgram();

// Returns once the program has accepted the mail. Throws MailError: Refused
// (a recipient that would read as an option, a line break in a header field;
// nothing is started), Unavailable (the program cannot be started) or Failed
// (it did not take the whole message or did not end with status 0).
void SubmitMail(const SimpleMail& mail, const std::string& program = SubmissionProgram());

}  // namespace Dravenco::Platform
