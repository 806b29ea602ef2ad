/*
 * Runs the program's start-up sequence with its window steps replaced by recorders, while the log
 * files and the catalogue tables are real. Each start-up case builds a StartUpRun on a temporary
 * folder, adjusts its fields, calls RunStartUp, then compares the recorded steps, the message
 * boxes collected by FakePrompts and the activity log on disk. The last case calls OpenLogFiles
 * directly to check its fallback folder. The log streams and the current language are shared by
 * the whole process, so a case that changes the language sets it back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppLogs.h"
#include "app/StartUp.h"
#include "catalogue/LoadXMLResources.h"
#include "core/Dictionary.h"
#include "core/Tokens.h"
#include "core/Utf8WStreamBuf.h"
#include "tests/support/FakePrompts.h"
#include "tests/support/SiteTables.h"
#include "tests/support/TempFolder.h"

namespace Dravenco {
namespace {

using Testing::FakePrompts;
using Testing::TempFolder;

// A file that cannot be opened reads as an empty string, so a missing log shows up as a failed
// comparison and not as an exception.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Start-up over the real tables and logs, with the windows' steps recorded.
struct StartUpRun {
    // The steps capture this, so a run must stay where it was built: a copy's steps would still
    // read and record into the original. They read the fields only when called, which lets a case
    // change anotherInstance, tablesFolder or now after construction.
    explicit StartUpRun(const TempFolder& folder) : logs(folder.Path() / "logs") {
        std::filesystem::create_directories(logs);
        steps.anotherInstanceRuns = [this] { return anotherInstance; };
        steps.openLogs = [this] {
            done.push_back("logs");
            OpenLogFiles(Utf8ToWide(logs.string()), Utf8ToWide(logs.string()));
        };
        steps.modulePath = [] { return L"/opt/x571m/x571m"; };
        steps.startSplash = [this] { done.push_back("splash"); };
        steps.loadResources = [this] {
            // Recorded before the load, so "tables" appears in done even when loading fails.
            done.push_back("tables");
            return LoadXMLResourcesCatch(tablesFolder, false);
        };
        steps.buildWindows = [this] {
            done.push_back("windows");
            return true;
        };
        steps.showMainWindow = [this] { done.push_back("show"); };
        steps.now = [this] { return now; };
    }
    std::string Activity() const { return ReadFile(logs / "DV_Activity_Log_W.txt"); }

    std::filesystem::path logs;
    bool anotherInstance = false;
    std::wstring tablesFolder = Utf8ToWide(X571M_SOURCE_DIR);
    time_t now = 1800000000;
    std::vector<std::string> done;
    StartUpSteps steps;
};

TEST(StartUp, RunsItsStepsInOrderBetweenTheStartAndStopLines) {
    TempFolder folder;
    FakePrompts ui;
    StartUpRun run(folder);
    // The temporary stream closes at the end of this statement, leaving a last line without a
    // newline before start-up opens the same file.
    std::ofstream(run.logs / "DV_Activity_Log_W.txt") << "an unfinished line";

    ASSERT_TRUE(RunStartUp(run.steps));
    WriteStopLine();

    EXPECT_EQ(run.done, (std::vector<std::string>{"logs", "splash", "tables", "windows", "show"}));
    EXPECT_TRUE(ui.boxes.empty());
    const std::string activity = run.Activity();
    // rfind from position 0 matches only at the very start: the old text must survive and have
    // gained its newline before the new lines.
    EXPECT_EQ(activity.rfind("an unfinished line\n", 0), 0u) << activity;
    EXPECT_NE(activity.find(" Application start in TheApp::InitInstance() /opt/x571m/x571m"), std::string::npos);
    const std::string stop = " Application stop in TheApp::ExitInstance()\n";
    EXPECT_EQ(activity.substr(activity.size() - stop.size()), stop);
}

TEST(StartUp, ASecondInstanceSaysSoAndTouchesNoLog) {
    TempFolder folder;
    FakePrompts ui;
    StartUpRun run(folder);
    run.anotherInstance = true;

    EXPECT_FALSE(RunStartUp(run.steps));

    EXPECT_TRUE(run.done.empty());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, L"Another instance of the application is already running.");
    EXPECT_EQ(ui.boxes[0].icon, BoxIcon::stop);
    // The constructor made the folder but no file, so a file here could only come from the logs
    // step.
    EXPECT_FALSE(std::filesystem::exists(run.logs / "DV_Activity_Log_W.txt"));
}

TEST(StartUp, MissingTablesShowTheLoadersMessageAndEndTheProgram) {
    TempFolder folder;
    FakePrompts ui;
    StartUpRun run(folder);
    run.tablesFolder = folder.Wide("no-tables-here");

    EXPECT_FALSE(RunStartUp(run.steps));

    // The list stops at the failed load: no window is built or shown.
    EXPECT_EQ(run.done, (std::vector<std::string>{"logs", "splash", "tables"}));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find(L"Closing the application"), std::wstring::npos) << ui.boxes[0].text;
}

// A site's catalogue whose dictionary was written before the program's own
// later tokens: the program starts, and shows their built-in texts.
TEST(StartUp, ASiteDictionaryLackingTheProgramsOwnTokensStartsInBothLanguages) {
    TempFolder folder;
    FakePrompts ui;
    StartUpRun run(folder);
    run.tablesFolder = Utf8ToWide(Testing::WriteSiteTables(folder.Path() / "site").string());

    ASSERT_TRUE(RunStartUp(run.steps)) << (ui.boxes.empty() ? L"" : ui.boxes[0].text);
    WriteStopLine();

    EXPECT_EQ(run.done, (std::vector<std::string>{"logs", "splash", "tables", "windows", "show"}));
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_NE(run.Activity().find("Dictionary: the tables lack the program's own tokens "), std::string::npos);
    const struct {
        int language;
        const wchar_t* busy;
        const wchar_t* cancel;
    } languages[] = {
        {0, L"The serial line is busy with a transfer that has not ended: nothing was changed. Please try again in a "
            L"moment.", L"Cancel"},
        {1, L"La linea seriale è occupata da un trasferimento non ancora concluso: non è stato cambiato nulla. "
            L"Riprovare tra qualche istante.", L"Annulla"},
    };
    for (const auto& language : languages) {
        SetLanguage(language.language);
        EXPECT_EQ(Translate(CTW_Line_Busy), language.busy);
        EXPECT_EQ(Translate(CTW_Cancel), language.cancel);
    }
    // The language outlives this case, so later ones would otherwise get Italian texts.
    SetLanguage(0);
}

TEST(StartUp, AClockBeforeMay2007IsWarnedOfAndStartUpGoesOn) {
    TempFolder folder;
    FakePrompts ui;
    // One second below the limit warns and the limit itself does not, so the two runs together
    // leave exactly one box.
    for (const time_t now : {kPlausibleClock - 1, kPlausibleClock}) {
        StartUpRun run(folder);
        run.now = now;
        EXPECT_TRUE(RunStartUp(run.steps));
    }
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_FALSE(ui.boxes[0].text.empty());
}

TEST(AppLogs, AnUnwritableLogFolderFallsBackAndSaysSoOnce) {
    TempFolder folder;
    const auto fallback = folder.Path() / "program";
    std::filesystem::create_directories(fallback);
    testing::internal::CaptureStderr();
    OpenLogFiles(folder.Wide("missing/folder"), Utf8ToWide(fallback.string()));
    // Flushed because the stream is still open when the file is read below.
    ErrorLogStream << L"kept\n" << std::flush;
    const std::string said = testing::internal::GetCapturedStderr();

    EXPECT_EQ(ReadFile(fallback / "DV_Error_Log_W.txt"), "kept\n");
    EXPECT_TRUE(std::filesystem::exists(fallback / "DV_Ser_Comm_Log_W.txt"));
    EXPECT_NE(said.find("missing/folder"), std::string::npos) << said;
    // The first newline is also the last character, so exactly one line was written. Empty output
    // would pass here, as npos equals 0 - 1 in size_t, but the check above excludes it.
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
}

}  // namespace
}  // namespace Dravenco
