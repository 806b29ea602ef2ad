/*
 * Runs real alarm scripts in a temporary folder and checks what reaches them, what is logged when
 * one cannot start, and what the program keeps afterwards. The fixture puts a recording script at
 * alarm.bat; an alarm starts it as a child process, the script files its arguments under calls,
 * and Calls polls that folder until enough files are there. Cases whose scripts record nothing
 * look at running children, threads and zombies instead. As the children run on their own, their
 * results are waited for with Eventually. Two cases change process limits and so run in a child of
 * their own.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "comm/HistoryAppend.h"
#include "core/Dictionary.h"
#include "core/Utf8WStreamBuf.h"
#include "network/AlarmScript.h"
#include "platform/process/Process.h"
#include "tests/network/FakeNetDoc.h"
#include "tests/support/DemoPlant.h"
#include "tests/support/FakePrompts.h"
#include "tests/support/ProcFs.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/SourceTree.h"
#include "tests/support/TempFolderTest.h"

using namespace Dravenco;
using Testing::Eventually;

namespace {

// Children of this process that have ended and were not reaped.
int ZombieChildren() {
    int zombies = 0;
    const std::string parent = std::to_string(getpid());
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream in(entry.path() / "stat");
        std::string stat;
        // Entries that are no process have no such file, and a process may end between the listing
        // and the reading; both are passed over.
        if (!std::getline(in, stat)) continue;
        // pid (command) state ppid ...: the command may hold blanks and parentheses.
        std::istringstream rest(stat.substr(stat.rfind(')') + 2));
        // For "12 (a) b) Z 7" the last parenthesis is the one before Z, so state reads Z and ppid
        // 7.
        std::string state, ppid;
        rest >> state >> ppid;
        zombies += state == "Z" && ppid == parent;
    }
    return zombies;
}

// An "alarm.bat" that files each call's arguments, each in brackets, one call per file.
const char* const recordingScript =
    "#!/bin/sh\n"
    "out=\"$(dirname \"$0\")/calls\"\n"
    "mkdir -p \"$out\"\n"
    "{ for a in \"$@\"; do printf '[%s]' \"$a\"; done; printf '\\n'; } > \"$out/.$$\" && mv \"$out/.$$\" \"$out/$$\"\n";

// Every case starts with the recording script in place and executable, and with a document whose
// folder is the temporary one, so that calls given the document and calls given the path reach the
// same script.
class AlarmScript : public Testing::TempFolderTest {
protected:
    AlarmScript() {
        std::filesystem::permissions(WriteFile("alarm.bat", recordingScript), std::filesystem::perms::owner_all);
        doc_.folder_ = temp_.Wide();
    }

    // The argument lists of the calls of the script in `below`, once `count` have arrived.
    std::vector<std::string> Calls(size_t count, const std::string& below = "") {
        const auto folder = folder_ / below / "calls";
        std::vector<std::string> calls;
        // Each poll lists the folder afresh, so the list is cleared or files would count twice.
        // Before the first call the folder does not exist, and the error code makes that an empty
        // listing instead of an exception. A name starting with a dot is a file still being
        // written: the script renames it to its process number once it is whole.
        Eventually([&] {
            calls.clear();
            std::error_code missing;
            for (const auto& entry : std::filesystem::directory_iterator(folder, missing))
                if (entry.path().filename().string()[0] != '.') calls.push_back(ReadFile(entry.path()));
            return calls.size() >= count;
        });
        std::sort(calls.begin(), calls.end());
        return calls;
    }

    Testing::FakeNetDoc doc_;
};

TEST_F(AlarmScript, EveryFieldArrivesAsOneArgumentWhateverItHolds) {
    struct Case {
        bool on;
        alarmType type;
        int address;
        std::wstring room;
        int code;
        std::wstring name;
        std::string arguments;
    };
    // Each whitespace character becomes one underscore, without merging: the four after A_7_3 give
    // four, two blanks give two. Quotes, $ and | pass unchanged, and an empty field still arrives,
    // as [], so the later ones keep their places.
    const Case cases[] = {
        {false, atLink, 12, L"Cold\troom", 0, L"link", "[0][1][12][Cold_room][0][link]\n"},
        {true, atAllNet, 0, L"", 0, L"", "[1][2][0][][0][]\n"},
        {true, atInstr, 3, L"a && b", -4, L"x | y; 'q' \"z\" $(touch pwned)", "[1][0][3][a_&&_b][-4][x_|_y;_'q'_\"z\"_$(touch_pwned)]\n"},
        {true, atInstr, 775, L"  ", 12, L"A_7_3\r\n\v\f", "[1][0][775][__][12][A_7_3____]\n"},
        {true, atInstr, 5, L"Cella frigo \u00e8", 1, L"Allarme", "[1][0][5][Cella_frigo_\u00e8][1][Allarme]\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        // The file of the case before would satisfy Calls(1) at once.
        std::filesystem::remove_all(folder_ / "calls");
        SendAlarm(c.on, c.type, c.address, c.room, c.code, c.name, temp_.Wide());
        EXPECT_EQ(Calls(1), std::vector<std::string>{c.arguments});
    }
    // A shell that expanded the $(touch pwned) of the third case would leave this file beside the
    // script or in the working folder.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "pwned"));
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST_F(AlarmScript, TheTestAlarmGoesThroughTheHookToTheScript) {
    TestTheAlarm(&doc_);
    // The blank of the room name is replaced on the way to the script; the hook below sees it as
    // it was, "test room".
    EXPECT_EQ(Calls(1), std::vector<std::string>{"[1][0][0][test_room][0][test_alarm]\n"});

    std::vector<SendAlarmArgs> hooked;
    SetAlarmHook([&](const SendAlarmArgs& args) { hooked.push_back(args); });
    TestTheAlarm(&doc_);
    // The hook refers to the local list, so it is taken out before that list goes.
    SetAlarmHook({});
    ASSERT_EQ(hooked.size(), 1u);
    EXPECT_EQ(hooked[0].pD_, &doc_);
    EXPECT_EQ(hooked[0].roomName_, L"test room");
    EXPECT_EQ(hooked[0].path_, temp_.Wide());
}

TEST_F(AlarmScript, AMissingScriptLeavesOneErrorLineAndManyAlarmsLeaveNoZombie) {
    const std::wstring nowhere = temp_.Wide("no such folder");
    SendAlarm(true, atLink, 9, L"Machine room", 0, L"", nowhere);
    const std::string error = WideToUtf8(temp_.ErrorLog());
    // One line for one alarm, holding the script's full path and all six arguments in quotes, the
    // empty name included.
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    EXPECT_NE(error.find(WideToUtf8(nowhere) + "/alarm.bat"), std::string::npos) << error;
    EXPECT_NE(error.find("\"1\" \"1\" \"9\" \"Machine_room\" \"0\" \"\""), std::string::npos) << error;

    for (int i = 0; i < 100; ++i) SendAlarm(i % 2, atInstr, i, L"room", i, L"alarm", temp_.Wide());
    EXPECT_EQ(Calls(100).size(), 100u);
    // A script may have filed its call and not yet ended, so the end of all is waited for before
    // zombies are counted.
    EXPECT_TRUE(Eventually([] { return RunningChildren() == 0; }));
    EXPECT_EQ(ZombieChildren(), 0);
}

TEST_F(AlarmScript, AThousandSleepingScriptsShareOneReaperAndLeaveNoZombie) {
    std::filesystem::permissions(WriteFile("alarm.bat", "#!/bin/sh\nexec sleep 2\n"), std::filesystem::perms::owner_all);
    const int before = Testing::ThreadCount();
    for (int i = 0; i < 1000; ++i) SendAlarm(true, atInstr, i % 254 + 1, L"room", i, L"alarm", temp_.Wide());
    // Some scripts must still be asleep here, or the thread counts below would show nothing.
    EXPECT_GT(RunningChildren(), 0);
    // At most one thread more than before: the reaper, if no earlier alarm had made it.
    EXPECT_LT(Testing::ThreadCount(), before + 2);
    EXPECT_LT(Testing::ThreadCount(), 10);
    EXPECT_TRUE(Eventually([] { return RunningChildren() == 0; }));
    EXPECT_EQ(ZombieChildren(), 0);
    EXPECT_EQ(temp_.ErrorLog(), L"");
}

TEST_F(AlarmScript, SleepingScriptsBeyondTheDescriptorLimitLeaveTheProgramItsFiles) {
    // Each script waits for the end of its standard input, a pipe whose other
    // end only the process that starts them holds.
    std::filesystem::permissions(WriteFile("alarm.bat", "#!/bin/sh\nread line\n"), std::filesystem::perms::owner_all);
    const auto history = folder_ / "DV_Master_Log_0007.txt";
    // In a process of its own, whose descriptor limit is the common one.
    const rlimit common{1024, 1024};
    // In this style the child runs the test program afresh up to the statement, so its limits and
    // descriptors leave this process as it was.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The 1100 scripts outnumber the 1024 descriptors, so keeping even one descriptor per script
    // would leave none for the history file. The scripts inherit the pipe's reading end as
    // standard input and wait; closing the writing end lets all of them finish, after which they
    // must be reaped. Exit code 3 means the setup failed, 1 that a check did.
    EXPECT_EXIT(
        {
            int scriptsInput[2];
            if (setrlimit(RLIMIT_NOFILE, &common) != 0 || pipe(scriptsInput) != 0 ||
                dup2(scriptsInput[0], STDIN_FILENO) < 0)
                _exit(3);
            close(scriptsInput[0]);
            for (int i = 0; i < 1100; ++i) SendAlarm(true, atInstr, i % 254 + 1, L"room", i, L"alarm", temp_.Wide());
            const bool allRunning = RunningChildren() == 1100;
            const bool written = AppendHistoryLine(history, "1458036245 : 0102\n") &&
                                 ReadFile(history) == "1458036245 : 0102\n";
            close(scriptsInput[1]);
            const bool reaped = Eventually([] { return RunningChildren() == 0; }) && ZombieChildren() == 0;
            _exit(allRunning && written && reaped && temp_.ErrorLog().empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}

TEST_F(AlarmScript, AScriptWithItsInterpreterLineAndAProgramRunAsThemselves) {
    // Python, which the shell could not read.
    std::filesystem::permissions(
        WriteFile("alarm.bat",
                  "#!/usr/bin/env python3\n"
                  "import os, sys\n"
                  "out = os.path.join(os.path.dirname(sys.argv[0]), 'calls')\n"
                  "os.makedirs(out, exist_ok=True)\n"
                  "part = os.path.join(out, '.%d' % os.getpid())\n"
                  "open(part, 'w').write(''.join('[%s]' % a for a in sys.argv[1:]) + '\\n')\n"
                  "os.rename(part, os.path.join(out, str(os.getpid())))\n"),
        std::filesystem::perms::owner_all);
    SendAlarm(true, atLink, 12, L"room", 0, L"link", temp_.Wide());
    EXPECT_EQ(Calls(1), std::vector<std::string>{"[1][1][12][room][0][link]\n"});

    // A copy of the shell program: run as itself it reads its first argument,
    // "1", as the script to run, here one that files the rest.
    std::filesystem::remove_all(folder_ / "calls");
    // The program has no interpreter line and is no text a shell could read, so it works just if
    // it is started directly. It gets 1 0 3 room 4 high, takes 1 as the script's name and passes
    // on the other five.
    std::filesystem::copy_file("/bin/sh", folder_ / "alarm.bat", std::filesystem::copy_options::overwrite_existing);
    std::filesystem::permissions(WriteFile("1", "cd \"$(dirname \"$0\")\" || exit 1\n"
                                                "mkdir -p calls\n"
                                                "echo \"$@\" > calls/.$$ && mv calls/.$$ calls/$$\n"),
                                 std::filesystem::perms::owner_all);
    const auto previous = std::filesystem::current_path();
    // The shell looks for 1 in the working folder, so the alarm has to start while that is the
    // temporary one.
    std::filesystem::current_path(folder_);
    SendAlarm(true, atInstr, 3, L"room", 4, L"high", temp_.Wide());
    std::filesystem::current_path(previous);
    EXPECT_EQ(Calls(1), std::vector<std::string>{"0 3 room 4 high\n"});
    EXPECT_TRUE(Eventually([] { return RunningChildren() == 0; }));
    EXPECT_EQ(temp_.ErrorLog(), L"");
}

TEST_F(AlarmScript, ARelativeFolderStartingWithADashIsNoShellOption) {
    // The path -c/alarm.bat handed as it is to a shell would read as its option -c. The script's
    // own dirname would stumble over the dash in the same way.
    std::filesystem::create_directories(folder_ / "-c");
    WriteFile("-c/alarm.bat", recordingScript);  // not executable: the shell reads it
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
    SendAlarm(false, atInstr, 5, L"room", 1, L"low", L"-c");
    std::filesystem::current_path(previous);
    std::vector<std::string> calls;
    EXPECT_TRUE(Eventually([&] {
        std::error_code missing;
        calls.clear();
        for (const auto& entry : std::filesystem::directory_iterator(folder_ / "-c" / "calls", missing))
            if (entry.path().filename().string()[0] != '.') calls.push_back(ReadFile(entry.path()));
        return calls.size() == 1;
    }));
    EXPECT_EQ(calls, std::vector<std::string>{"[0][0][5][room][1][low]\n"});
    EXPECT_EQ(temp_.ErrorLog(), L"");
}

// The folder of a document in a folder named in Latin-1, as the file picker lists it.
TEST_F(AlarmScript, TheScriptOfAFolderWhoseNameIsNoUtf8Runs) {
    // The bytes FC and B0 stand alone here, which UTF-8 does not allow. The literal is split
    // because C is a hexadecimal digit and would be taken into the escape before it.
    const std::string latin1 = "K\xFChlraum \xB0" "C";
    std::filesystem::permissions(WriteFile(latin1 + "/alarm.bat", recordingScript), std::filesystem::perms::owner_all);
    const std::wstring folder = temp_.Wide(latin1);
    SendAlarm(true, atInstr, 3, L"room", 2, L"high", folder);
    EXPECT_EQ(Calls(1, latin1), std::vector<std::string>{"[1][0][3][room][2][high]\n"});
    std::filesystem::remove_all(folder_ / latin1 / "calls");
    WriteFile(latin1 + "/outer.bat", "#!/bin/sh\nexec \"$(dirname \"$0\")/alarm.bat\" outer\n");
    std::filesystem::permissions(folder_ / latin1 / "outer.bat", std::filesystem::perms::owner_all);
    RunOuterFile(L"outer.bat", folder);
    EXPECT_EQ(Calls(1, latin1), std::vector<std::string>{"[outer]\n"});
    EXPECT_EQ(temp_.ErrorLog(), L"");
}

TEST_F(AlarmScript, WithoutAThreadToReapItNoScriptStartsAndTheAlarmReturns) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer reserves more address space than the limit allows";
#endif
    // In a process of its own, where the reaper was never made: the address
    // space left cannot hold a thread's stack.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The limit is the address space in use plus 2 MiB: 5000 pages of 4096 bytes give 20480000 +
    // 2097152 = 22577152 bytes. It is lifted as soon as the alarm returns, so that reading the log
    // and the process list is not hampered. The alarm must return, log an error and leave no
    // child; 3 again means the setup failed.
    EXPECT_EXIT(
        {
            rlimit before{};
            getrlimit(RLIMIT_AS, &before);
            std::ifstream statm("/proc/self/statm");
            long pages = 0;
            statm >> pages;
            rlimit tight = before;
            tight.rlim_cur = static_cast<rlim_t>(pages) * sysconf(_SC_PAGESIZE) + (2 << 20);
            if (setrlimit(RLIMIT_AS, &tight) != 0) _exit(3);
            SendAlarm(true, atInstr, 3, L"room", 4, L"high", temp_.Wide());
            setrlimit(RLIMIT_AS, &before);
            const bool logged = temp_.ErrorLog().find(L"Impossible to start") != std::wstring::npos;
            _exit(logged && RunningChildren() == 0 && ZombieChildren() == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}

TEST_F(AlarmScript, OuterFilesAndTheEditorGetThePathAsOneArgument) {
    std::filesystem::permissions(WriteFile("Resuscitate me.bat", recordingScript), std::filesystem::perms::owner_all);
    RunOuterFile(L"Resuscitate me.bat", temp_.Wide());
    EXPECT_EQ(Calls(1), std::vector<std::string>{"\n"});

    // The editor is the recording script itself: it files the path it was given.
    std::filesystem::remove_all(folder_ / "calls");
    const std::string editor = (folder_ / "alarm.bat").string();
    {
        // VISUAL is cleared so that a value from the surroundings cannot choose the editor in
        // place of EDITOR.
        const Testing::ScopedVariable visual("VISUAL", nullptr);
        const Testing::ScopedVariable chosen("EDITOR", editor.c_str());
        EditTheAlarm(&doc_);
        EXPECT_EQ(Calls(1), std::vector<std::string>{"[" + editor + "]\n"});
    }
}

TEST_F(AlarmScript, WithoutAnEditorTheDesktopsOpenerShowsItAndWithoutOneTheOperatorIsTold) {
    Testing::LoadDemoCatalogue();
    Testing::FakePrompts prompts;
    const Testing::ScopedVariable visual("VISUAL", nullptr);
    const Testing::ScopedVariable editor("EDITOR", nullptr);
    const std::filesystem::path bin = folder_ / "bin";
    std::filesystem::create_directories(bin);
    const std::wstring script = temp_.Wide() + L"/alarm.bat";
    // What the cases before started has ended, so that a child counted below is one this case started.
    ASSERT_TRUE(Eventually([] { return RunningChildren() == 0; }));
    {
        // The PATH holds just the still empty bin, so no opener can be found.
        const Testing::ScopedVariable path("PATH", bin.c_str());
        EditTheAlarm(&doc_);
        ASSERT_EQ(prompts.boxes.size(), 1u);
        EXPECT_EQ(prompts.boxes[0].text, Translate(L"CTW_No_opener_for_file") + L"\n" + script);
        EXPECT_EQ(RunningChildren(), 0);
    }
    // The recording opener first in the PATH, the tools it uses after it.
    std::filesystem::permissions(WriteFile("bin/xdg-open", recordingScript), std::filesystem::perms::owner_all);
    const Testing::ScopedVariable path("PATH", (bin.string() + ":/usr/bin:/bin").c_str());
    EditTheAlarm(&doc_);
    EXPECT_EQ(Calls(1, "bin"), std::vector<std::string>{"[" + WideToUtf8(script) + "]\n"});
    EXPECT_EQ(prompts.boxes.size(), 1u);
}

TEST_F(AlarmScript, AMissingScriptIsWrittenListingItsArgumentsAndAnExistingOneIsKept) {
    // The editor records the path it was given.
    std::filesystem::create_directories(folder_ / "bin");
    // In a folder of its own the editor files its calls under bin/calls and survives the removal
    // of alarm.bat.
    const std::filesystem::path editor = WriteFile("bin/editor", recordingScript);
    std::filesystem::permissions(editor, std::filesystem::perms::owner_all);
    const Testing::ScopedVariable visual("VISUAL", nullptr);
    const Testing::ScopedVariable chosen("EDITOR", editor.c_str());
    const std::filesystem::path script = folder_ / "alarm.bat";
    std::filesystem::remove(script);

    EditTheAlarm(&doc_);
    EXPECT_EQ(Calls(1, "bin"), std::vector<std::string>{"[" + script.string() + "]\n"});
    const std::string written = ReadFile(script);
    EXPECT_EQ(written.rfind("#!/bin/sh\n", 0), 0u);
    for (const char* argument : {"$1  1 when", "$2  the alarm's type", "$3  the address", "$4  the room name",
                                 "$5  the alarm code", "$6  the alarm name"})
        EXPECT_NE(written.find(argument), std::string::npos) << argument;
    // As written it runs, doing nothing, when an alarm starts it.
    EXPECT_TRUE(HasAlarmScript(&doc_));
    const std::string run = "'" + script.string() + "' 1 0 3 room 4 high";
    EXPECT_EQ(std::system(run.c_str()), 0);

    std::ofstream(script, std::ios::app) << "# the operator's line\n";
    EditTheAlarm(&doc_);
    EXPECT_EQ(Calls(2, "bin").size(), 2u);
    EXPECT_EQ(ReadFile(script), written + "# the operator's line\n");
}

TEST_F(AlarmScript, TheDemosScriptLogsEachAlarmBesideTheDocument) {
    std::filesystem::copy_file(Testing::SourceTree() / "demo/alarm.bat", folder_ / "alarm.bat",
                               std::filesystem::copy_options::overwrite_existing);
    SendAlarm(true, atInstr, 3, L"Cold room 1", 4, L"Door open", temp_.Wide());
    const std::filesystem::path log = folder_ / "alarm.log";
    // The log may exist before its line is whole, so the line end is waited for.
    ASSERT_TRUE(Eventually([&] { return ReadFile(log).find('\n') != std::string::npos; }));
    // The search starts at begins=, so whatever the script puts before it on the line is left
    // open.
    EXPECT_NE(ReadFile(log).find(" begins=1 type=0 address=3 room=Cold_room_1 code=4 alarm=Door_open\n"),
              std::string::npos)
        << ReadFile(log);
}

}  // namespace
