#pragma once
// Hands one mail to the machine's mail submission program, the sendmail
// interface every Debian mail transport provides: `<program> -i -- <recipient>`
// with the message on its standard input. The transport holds any credentials.
#include <chrono>
#include <string>

#include "platform/mail/MailMessage.h"

namespace Dravenco::Platform {

// The submission program: $X571M_SENDMAIL when set and not empty, else /usr/sbin/sendmail.
std::string SubmissionProgram();

// Returns once the program has accepted the mail. Throws MailError: Refused
// (a recipient that would read as an option, a control character in a header field;
// nothing is started), Unavailable (the program cannot be started) or Failed
// (it did not take the whole message or did not end with status 0, or it had
// not ended within `limit` and was killed: a hung transport never holds us).
inline constexpr std::chrono::seconds submissionLimit{60};
void SubmitMail(const SimpleMail& mail, const std::string& program = SubmissionProgram(),
                std::chrono::milliseconds limit = submissionLimit);

}  // namespace Dravenco::Platform
