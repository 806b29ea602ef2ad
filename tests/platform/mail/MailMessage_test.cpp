/*
 * Checks the complete text that ComposeMessage builds from a SimpleMail: the headers, an empty
 * line and the encoded body. It also checks that a line break in the recipient or subject raises a
 * MailError naming the field, while one in the body is ordinary text.
 */
#include <gtest/gtest.h>

#include "platform/mail/MailError.h"
#include "platform/mail/MailMessage.h"

using namespace Dravenco::Platform;

namespace {

TEST(ComposeMessage, HeadersThenTheTextAsUtf8Body) {
    // The body is given without a line end and gets one.
    EXPECT_EQ(ComposeMessage({"a@b.c", "Subj", "Body"}),
              "To: a@b.c\n"
              "Subject: =?UTF-8?B?U3Viag==?=\n"
              "MIME-Version: 1.0\n"
              "Content-Type: text/plain; charset=UTF-8\n"
              "Content-Transfer-Encoding: quoted-printable\n"
              "\n"
              "Body\n");
}

TEST(ComposeMessage, EmptyFieldsGiveEmptyHeadersAndNoBody) {
    // Empty fields leave no blank after the colon, and an empty text adds no line after the
    // separating one.
    EXPECT_EQ(ComposeMessage({}),
              "To:\n"
              "Subject:\n"
              "MIME-Version: 1.0\n"
              "Content-Type: text/plain; charset=UTF-8\n"
              "Content-Transfer-Encoding: quoted-printable\n"
              "\n");
}

// A line break in a header field would start a header of the caller's choosing.
TEST(ComposeMessage, RefusesALineBreakInAHeaderField) {
    // A lone CR or LF counts as much as the pair, even at the very end of the field.
    const struct {
        SimpleMail mail;
        const char* named;
    } cases[] = {
        {{"a@b.c", "Hi\r\nBcc: x@y", ""}, "subject"},
        {{"a@b.c", "Hi\nBcc: x@y", ""}, "subject"},
        {{"a@b.c", "Hi\r", ""}, "subject"},
        {{"a@b.c\nBcc: x@y", "Hi", ""}, "recipient"},
        {{"a@b.c\r", "Hi", ""}, "recipient"},
    };
    for (const auto& c : cases) {
        // Caught by hand rather than with EXPECT_THROW, since the result code and the message are
        // checked too.
        try {
            ComposeMessage(c.mail);
            ADD_FAILURE() << "composed with a line break: " << c.mail.recipient << " / " << c.mail.subject;
        } catch (const MailError& error) {
            EXPECT_EQ(error.Result(), MailResult::Refused);
            EXPECT_EQ(std::string(error.what()),
                      std::string("The ") + c.named + " contains a line break; no mail was sent.");
        }
    }
    // The text is the body: its line breaks are lines.
    EXPECT_NO_THROW(ComposeMessage({"a@b.c", "Hi", "one\r\nBcc: x@y"}));
}

}  // namespace
