#pragma once
// Sends one e-mail through the machine's mail system.
#include <ostream>
#include <string>

#include "platform/mail/MailError.h"

namespace Dravenco {

// Says on `messages` why a mail did not go out; the result tells whether it did.
Platform::MailResult SendSimpleMail(const std::wstring& recipient, const std::wstring& subject,
                                    const std::wstring& text, std::ostream& messages);

}  // namespace Dravenco
