/*
 * Runs the postbox program in-process and checks what it hands to the mail submission program and
 * what it reports. X571M_SENDMAIL names a FakeSubmitter, which lets the first test compare the
 * arguments and input that arrived. The second test gives failing cases their exit code and
 * message. The variable has to be set before RunPostbox is called.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/mail/MailMessage.h"
#include "postbox/PostboxApp.h"
#include "tests/support/FakeSubmitter.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempFolder.h"

using Dravenco::PostboxApp;
using Dravenco::Platform::ComposeMessage;
using Dravenco::Platform::SimpleMail;
using Dravenco::Testing::FakeSubmitter;
using Dravenco::Testing::ScopedVariable;
using Dravenco::Testing::TempFolder;

namespace {

struct Outcome {
    int exitCode;
    std::string messages;
};

// The vector has no closing null pointer, unlike the argv of a real main, so InitInstance must go
// by the count. Messages go to a string stream here, where the test can compare them.
Outcome RunPostbox(const std::vector<const char*>& argv) {
    std::ostringstream messages;
    const int exitCode = PostboxApp(messages).InitInstance(static_cast<int>(argv.size()), argv.data());
    return {exitCode, messages.str()};
}

// The first three arguments make the mail; a missing one is empty, more are ignored.
TEST(PostboxApp, ArgumentsBecomeRecipientSubjectAndText) {
    const struct {
        std::vector<const char*> argv;
        SimpleMail mail;
    } cases[] = {
        {{"postbox", "a@b.c", "Subj", "Body"}, {"a@b.c", "Subj", "Body"}},
        {{"postbox"}, {"", "", ""}},
        {{"postbox", "a@b.c"}, {"a@b.c", "", ""}},
        {{"postbox", "a@b.c", "Subj", "Body", "ignored", "too"}, {"a@b.c", "Subj", "Body"}},
        // Bytes that are not UTF-8 arrive as replacement characters.
        {{"postbox", "a@b.c", "\xFF" "caf\xC3\xA9", "\xC3"}, {"a@b.c", "\xEF\xBF\xBD" "caf\xC3\xA9", "\xEF\xBF\xBD"}},
    };
    for (const auto& c : cases) {
        // A new folder and submitter for each case keep the record of an earlier run from
        // satisfying a later one.
        const TempFolder folder;
        const FakeSubmitter submitter(folder);
        const ScopedVariable setting("X571M_SENDMAIL", submitter.Program().c_str());
        const Outcome run = RunPostbox(c.argv);
        EXPECT_EQ(run.exitCode, 0) << run.messages;
        EXPECT_EQ(run.messages, "");
        // After "--" the submission program takes what follows as a recipient and not as an
        // option. An empty recipient still arrives as an argument of its own.
        EXPECT_EQ(submitter.Arguments(), (std::vector<std::string>{"-i", "--", c.mail.recipient}));
        // The expectation is built by ComposeMessage, so this shows that the message arrives whole
        // and leaves its format unchecked.
        EXPECT_EQ(submitter.Input(), ComposeMessage(c.mail));
    }
}

// The exit code tells the alarm script whether the mail went out, and standard error says why not.
TEST(PostboxApp, AMailThatDoesNotGoOutGivesItsReasonAndExitCode) {
    const TempFolder folder;
    // Starting this program gives exit code 2, so the cases that expect 3 also show that the mail
    // was refused before the program ran.
    const FakeSubmitter failing(folder, "exit 75");
    const std::string missing = (folder.Path() / "missing").string();
    // Exit code 1 means the submission program could not be started, 2 that it ran and failed, and
    // 3 that the mail itself was refused. Status 75 of the program appears in the message but is
    // not passed on as the exit code.
    const struct {
        std::string program;
        std::vector<const char*> argv;
        int exitCode;
        std::string messages;
    } cases[] = {
        {failing.Program().string(), {"postbox", "-oX", "Subj", "Body"}, 3,
         "postbox: The recipient \"-oX\" begins with \"-\"; no mail was sent.\n"},
        {failing.Program().string(), {"postbox", "a@b.c", "Hi\r\nBcc: x@y", "Body"}, 3,
         "postbox: The subject contains a line break; no mail was sent.\n"},
        // A replacement character would send the mail to another address.
        {failing.Program().string(), {"postbox", "ops\xFF@plant.example", "Subj", "Body"}, 3,
         "postbox: The recipient is not valid UTF-8; no mail was sent.\n"},
        {missing, {"postbox", "a@b.c", "Subj", "Body"}, 1,
         "postbox: Cannot start the mail submission program \"" + missing + "\": No such file or directory.\n"},
        {failing.Program().string(), {"postbox", "a@b.c", "Subj", "Body"}, 2,
         "postbox: The mail submission program \"" + failing.Program().string() + "\" failed with exit status 75.\n"},
    };
    for (const auto& c : cases) {
        const ScopedVariable setting("X571M_SENDMAIL", c.program.c_str());
        const Outcome run = RunPostbox(c.argv);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.argv[1];
        EXPECT_EQ(run.messages, c.messages);
    }
}

}  // namespace
