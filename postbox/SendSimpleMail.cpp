/*
 * Converts the three wide texts to UTF-8, submits them as one mail and turns a MailError into a
 * line on the stream plus its result code. Other exceptions pass on to the caller.
 */
#include "postbox/SendSimpleMail.h"

#include "core/Utf8WStreamBuf.h"
#include "platform/mail/MailSubmission.h"

namespace Dravenco {

Platform::MailResult SendSimpleMail(const std::wstring& recipient, const std::wstring& subject,
                                    const std::wstring& text, std::ostream& messages) {
    try {
        Platform::SubmitMail({WideToUtf8(recipient), WideToUtf8(subject), WideToUtf8(text)});
        return Platform::MailResult::Sent;
    } catch (const Platform::MailError& error) {
        messages << "postbox: " << error.what() << std::endl;
        return error.Result();
    }
}

}  // namespace Dravenco
