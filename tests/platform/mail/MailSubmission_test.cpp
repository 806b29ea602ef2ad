#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/mail/MailError.h"
#include "platform/mail/MailMessage.h"
#include "platform/mail/MailSubmission.h"
#include "tests/support/FakeSubmitter.h"
#include "tests/support/ProcFs.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempFolderTest.h"

using namespace Dravenco::Platform;
using Dravenco::Testing::FakeSubmitter;
using Dravenco::Testing::ScopedVariable;

namespace {

class SubmitMailTest : public Dravenco::Testing::TempFolderTest {
protected:
    // The error SubmitMail throws; fails the test when it sends.
    static MailError Refusal(const SimpleMail& mail, const std::string& program) {
        try {
            SubmitMail(mail, program);
        } catch (const MailError& error) {
            return error;
        }
        ADD_FAILURE() << "the mail went out";
        // Reached only when nothing was thrown. Sent differs from the results the callers expect,
        // so their own checks fail as well.
        return MailError(MailResult::Sent, "");
    }
};

TEST_F(SubmitMailTest, TheProgramGetsTheRecipientAfterTheOptionsAndTheMessageOnItsInput) {
    const FakeSubmitter submitter(temp_);
    const SimpleMail mail{"a@b.c", "Subj", "Body"};
    SubmitMail(mail, submitter.Program());
    // The double dash ends the options, so what follows is taken as an address. With -i, sendmail
    // does not take a line holding a single dot as the end of the message.
    EXPECT_EQ(submitter.Arguments(), (std::vector<std::string>{"-i", "--", "a@b.c"}));
    EXPECT_EQ(submitter.Input(), ComposeMessage(mail));
}

// Nothing is started for a mail that would be refused.
TEST_F(SubmitMailTest, RefusesAnOptionAsRecipientAndHeaderInjectionBeforeStarting) {
    const FakeSubmitter submitter(temp_);
    // A leading dash is refused even though the double dash precedes the recipient, and a dash
    // alone counts too. The line break case shows that SubmitMail passes on the text of
    // ComposeMessage's refusal.
    const struct {
        SimpleMail mail;
        std::string text;
    } cases[] = {
        {{"-oX", "Subj", "Body"}, "The recipient \"-oX\" begins with \"-\"; no mail was sent."},
        {{"-", "Subj", "Body"}, "The recipient \"-\" begins with \"-\"; no mail was sent."},
        {{"a@b.c", "Hi\r\nBcc: x@y", "Body"}, "The subject contains a line break; no mail was sent."},
        {{"a@b.c\tx", "Subj", "Body"}, "The recipient contains a control character; no mail was sent."},
    };
    for (const auto& c : cases) {
        const MailError error = Refusal(c.mail, submitter.Program());
        EXPECT_EQ(error.Result(), MailResult::Refused);
        EXPECT_EQ(std::string(error.what()), c.text);
    }
    EXPECT_FALSE(submitter.Ran());
}

TEST_F(SubmitMailTest, EveryControlCharacterInAHeaderFieldIsRefused) {
    const FakeSubmitter submitter(temp_);
    // The zero byte is built by count, because a literal would give an empty string. C2 80 to C2
    // 9F are the control characters U+0080 to U+009F in UTF-8; E2 80 A8 and E2 80 A9 are the line
    // and paragraph separators.
    const std::string controls[] = {std::string(1, '\0'), "\x01", "\t", "\x1B", "\x1F", "\x7F",
                                    "\xC2\x80", "\xC2\x85", "\xC2\x9F", "\xE2\x80\xA8", "\xE2\x80\xA9"};
    for (const std::string& control : controls) {
        for (const bool inSubject : {false, true}) {
            // PrintToString escapes the character, so that a failure names it legibly.
            SCOPED_TRACE(testing::PrintToString(control) + (inSubject ? " in the subject" : " in the recipient"));
            const SimpleMail mail{inSubject ? "a@b.c" : "a" + control + "@b.c", inSubject ? "S" + control + "j" : "Subj",
                                  "Body"};
            const MailError error = Refusal(mail, submitter.Program());
            EXPECT_EQ(error.Result(), MailResult::Refused);
            EXPECT_EQ(std::string(error.what()), std::string("The ") + (inSubject ? "subject" : "recipient") +
                                                      " contains a control character; no mail was sent.");
        }
    }
    // What is printable stays allowed, beyond Latin-1 as well.
    SubmitMail({"a@b.c", "K\xC3\xBChlraum \xC2\xA0\xE2\x80\xA7", "Body"}, submitter.Program());
    // The subject just sent holds U+00A0 and U+2027, the direct neighbours of the refused U+009F
    // and U+2028, so a range drawn one too wide would show.
    EXPECT_TRUE(submitter.Ran());
}

TEST_F(SubmitMailTest, AProgramThatHangsIsKilledAtTheLimit) {
    // 1 MiB is far more than a pipe holds by default, so writing the message blocks when nobody
    // reads. The limit must therefore cover the writing as well as the wait for the end.
    const std::string longText(1 << 20, 'x');
    const struct {
        std::string behaviour;
        std::string text;
    } cases[] = {
        {"exec sleep 600", "Body"},              // takes nothing, ends never
        {"exec sleep 600", longText},            // the message fills the pipe
        {"cat > input; exec sleep 600", "Body"}, // takes the message, ends never
    };
    for (const auto& c : cases) {
        // A folder for each case keeps the files of one run from being taken for those of the
        // next.
        Dravenco::Testing::TempFolder folder;
        const FakeSubmitter submitter(folder, c.behaviour);
        const auto start = std::chrono::steady_clock::now();
        // Starts as Sent, so that a SubmitMail that returns normally fails the result check below.
        MailError error(MailResult::Sent, "");
        try {
            SubmitMail({"a@b.c", "Subj", c.text}, submitter.Program(), std::chrono::milliseconds(300));
        } catch (const MailError& thrown) {
            error = thrown;
        }
        // The bound is loose enough for a slow machine, yet far below the 600 seconds of the
        // sleep, so it fails if the program is merely waited for.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20)) << c.behaviour;
        EXPECT_EQ(error.Result(), MailResult::Failed) << c.behaviour;
        EXPECT_EQ(std::string(error.what()), "The mail submission program \"" + submitter.Program().string() +
                                                 "\" did not end within 0.3 s and was stopped.");
    }
}

// A transport that hands the mail to a helper of its own and hangs: neither is left behind.
TEST_F(SubmitMailTest, AProgramThatHangsIsKilledWithWhatItStarted) {
    // The shell takes the message, starts a sleep in the background, writes that process's id ($!)
    // to a file and then becomes a sleep itself. Killing only the process that was started would
    // leave the background one running.
    const FakeSubmitter submitter(temp_, "cat > input; sleep 600 & echo $! > helper; exec sleep 600");
    MailError error(MailResult::Sent, "");
    try {
        // Two seconds instead of 300 ms, because the shell must get as far as writing the helper's
        // id before it is stopped.
        SubmitMail({"a@b.c", "Subj", "Body"}, submitter.Program(), std::chrono::seconds(2));
    } catch (const MailError& thrown) {
        error = thrown;
    }
    EXPECT_EQ(error.Result(), MailResult::Failed);
    const std::string helper = ReadFile(folder_ / "submitter" / "helper");
    ASSERT_FALSE(helper.empty()) << "the submission program was stopped before it had started its helper";
    // A killed process can stay visible for a moment until it is reaped, so the check is repeated
    // instead of made once. stoi ignores the line feed that echo wrote.
    EXPECT_TRUE(Dravenco::Testing::Eventually([&] { return !Dravenco::Testing::ProcessRuns(std::stoi(helper)); }));
}

TEST_F(SubmitMailTest, AProgramThatCannotStartIsUnavailable) {
    const auto notExecutable = WriteFile("plain.txt", "#!/bin/sh\nexit 0\n");
    // A missing file, a file without permission to execute and an empty name all fail at the
    // start, and the system's own reason ends up in the message.
    const struct {
        std::string program;
        std::string reason;
    } cases[] = {
        {(folder_ / "missing").string(), "No such file or directory"},
        {notExecutable.string(), "Permission denied"},
        {"", "No such file or directory"},
    };
    for (const auto& c : cases) {
        const MailError error = Refusal({"a@b.c", "Subj", "Body"}, c.program);
        EXPECT_EQ(error.Result(), MailResult::Unavailable) << c.program;
        EXPECT_EQ(std::string(error.what()),
                  "Cannot start the mail submission program \"" + c.program + "\": " + c.reason + ".");
    }
}

// The caller learns that the mail did not go out whichever way the program fails.
TEST_F(SubmitMailTest, AProgramThatFailsOrStopsEarlyReportsFailure) {
    // More than a pipe holds, so a program that never reads makes the write fail.
    const std::string longText(1 << 20, 'x');
    // The three cases are a non-zero exit, death by a signal ($$ is the shell's own id) and an
    // early end. In the last, head succeeds after ten bytes, so its exit status alone would look
    // like success; the unfinished write has to give it away.
    const struct {
        std::string behaviour;
        std::string text;
        std::string says;
    } cases[] = {
        {"cat > input; exit 75", "Body", "failed with exit status 75."},
        {"kill -KILL $$", "Body", "was ended by signal 9 (Killed)."},
        {"head -c 10 > input", longText, "ended before it had read the whole message."},
    };
    for (const auto& c : cases) {
        Dravenco::Testing::TempFolder folder;
        const FakeSubmitter submitter(folder, c.behaviour);
        const MailError error = Refusal({"a@b.c", "Subj", c.text}, submitter.Program());
        EXPECT_EQ(error.Result(), MailResult::Failed) << c.behaviour;
        EXPECT_EQ(std::string(error.what()),
                  "The mail submission program \"" + submitter.Program().string() + "\" " + c.says);
    }
    // The broken pipe's signal was taken back, not left pending for the caller.
    sigset_t pending;
    // sigpending reports signals raised while blocked and not yet delivered. A SIGPIPE left there
    // would strike when the caller unblocks it, and by default it ends the process.
    sigpending(&pending);
    EXPECT_EQ(sigismember(&pending, SIGPIPE), 0);
}

// An empty value counts as no value, so that it does not lead to an attempt to start a program
// without a name.
TEST(SubmissionProgram, TheVariableNamesItElseSendmail) {
    const struct {
        const char* variable;
        std::string program;
    } cases[] = {
        {nullptr, "/usr/sbin/sendmail"},
        {"", "/usr/sbin/sendmail"},
        {"/opt/mail/bin/submit", "/opt/mail/bin/submit"},
    };
    for (const auto& c : cases) {
        // Declared inside the loop, so that each case has a setting of its own.
        const ScopedVariable setting("X571M_SENDMAIL", c.variable);
        EXPECT_EQ(SubmissionProgram(), c.program);
    }
}

}  // namespace
