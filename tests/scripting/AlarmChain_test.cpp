// An alarm raised by the program passes through the operator's hook scripts
// to the alarm script, which sees what the scripts changed.
#include <filesystem>
#include <string>

#include "network/AlarmScript.h"
#include "scripting/EventHooks.h"
#include "tests/network/FakeNetDoc.h"
#include "tests/scripting/ScriptTest.h"
#include "tests/support/ProcFs.h"

namespace Dravenco::Testing {
namespace {

// Runs the whole path of an alarm with nothing faked but the document: the program's alarm hook,
// the operator's Python script, then the shell script, whose arguments land in a file that the
// test compares.
class AlarmChain : public ScriptTest {
protected:
    void SetUp() override {
        // Install returns the action it replaces; TearDown takes the hook out first and then puts
        // that action back, so later suites find the state they expect.
        previousAction_ = Python::SendAlarmAction::Install({});
        Python::InstallSendAlarmHook();
    }
    void TearDown() override {
        SetAlarmHook({});
        Python::SendAlarmAction::Install(previousAction_);
    }

    Python::SendAlarmAction::Function previousAction_;
};

TEST_F(AlarmChain, TheTestAlarmReachesTheScriptAsTheHookScriptLeftIt) {
    WriteFile("hooks/events/OnSendAlarmAnte.py",
              "def OnSendAlarmAnteFun(a):\n    a.roomName_ = 'seen by ' + a.roomName_\n");
    // The arguments are written to .args and then renamed, so the test, which polls for args, can
    // never read a half-written file.
    WriteFile("alarm.bat", "printf '[%s]' \"$@\" > \"$(dirname \"$0\")/.args\"\n"
              "mv \"$(dirname \"$0\")/.args\" \"$(dirname \"$0\")/args\"\n");
    FakeNetDoc doc;
    doc.folder_ = temp_.Wide();
    TestTheAlarm(&doc);
    ASSERT_TRUE(Eventually([&] { return std::filesystem::exists(folder_ / "args"); }));
    EXPECT_EQ(ReadFile(folder_ / "args"), "[1][0][0][seen_by_test_room][0][test_alarm]");
}

}  // namespace
}  // namespace Dravenco::Testing
