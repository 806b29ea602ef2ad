#include <gtest/gtest.h>

#include <sys/wait.h>

#include <string>
#include <vector>

#include "platform/mail/MailMessage.h"
#include "platform/mail/RunWithInput.h"
#include "tests/support/FakeSubmitter.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/SmtpSink.h"
#include "tests/support/TempFolder.h"

using Dravenco::Platform::ComposeMessage;
using Dravenco::Platform::RunWithInput;
using Dravenco::Testing::FakeSubmitter;
using Dravenco::Testing::ScopedVariable;
using Dravenco::Testing::SmtpSink;
using Dravenco::Testing::TempFolder;

namespace {

// The exit code of the built program run with the arguments; it inherits our environment.
int Postbox(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), POSTBOX_PROGRAM);
    const int status = RunWithInput(POSTBOX_PROGRAM, arguments, "", std::chrono::minutes(2)).waitStatus;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PostboxProgram, HandsTheMailToTheConfiguredProgramAndExitsWithItsFate) {
    const TempFolder folder;
    const FakeSubmitter submitter(folder);
    {
        const ScopedVariable setting("X571M_SENDMAIL", submitter.Program().c_str());
        EXPECT_EQ(Postbox({"a@b.c", "Subj", "Body"}), 0);
    }
    EXPECT_EQ(submitter.Arguments(), (std::vector<std::string>{"-i", "--", "a@b.c"}));
    EXPECT_EQ(submitter.Input(), ComposeMessage({"a@b.c", "Subj", "Body"}));

    const ScopedVariable missing("X571M_SENDMAIL", (folder.Path() / "missing").c_str());
    EXPECT_EQ(Postbox({"a@b.c", "Subj", "Body"}), 1);
}

// Through a real submission program (msmtp) to a real SMTP server on this machine,
// read back with Python's own mail reader.
TEST(PostboxProgram, DeliversThroughARealSubmissionProgram) {
    const SmtpSink sink;
    const ScopedVariable setting("X571M_SENDMAIL", sink.SubmissionProgram().c_str());
    const std::string subject =
        "K\xC3\xBChlraum 3: Temperatur \xC3\xBC" "ber dem Grenzwert \xE2\x80\x94 bitte sofort pr\xC3\xBC" "fen";
    const std::string text = "Zeile 1 = \xC3\xA4\r\n.\nFrom the plant\n" + std::string(120, '#');
    ASSERT_EQ(Postbox({"ops@plant.example", subject, text}), 0);

    // The server refuses an empty recipient, and postbox says the mail did not go out.
    EXPECT_EQ(Postbox({}), 2);

    const auto messages = sink.Messages();
    ASSERT_EQ(messages.size(), 1u);
    const auto& mail = messages.front();
    EXPECT_EQ(mail.envelopeRecipients, std::vector<std::string>{"ops@plant.example"});
    EXPECT_EQ(mail.to, "ops@plant.example");
    EXPECT_EQ(mail.subject, subject);
    EXPECT_EQ(mail.body, "Zeile 1 = \xC3\xA4\n.\nFrom the plant\n" + std::string(120, '#') + "\n");
    EXPECT_NE(mail.raw.find("Subject: =?UTF-8?B?"), std::string::npos) << mail.raw;
}

}  // namespace
