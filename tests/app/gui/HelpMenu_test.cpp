#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/CommandIds.h"
#include "core/Dictionary.h"
#include "tests/app/gui/ProgramRun.h"
#include "tests/app/gui/ShellFixture.h"
#include "tests/support/ScopedVariable.h"

namespace Dravenco {
namespace {

namespace fs = std::filesystem;

const fs::path kProgramFolder = fs::path(X571M_PROGRAM).parent_path();
const char* const kScripts[] = {"LngPick.bat", "LngPickHlp.bat", "PythonAPIHelp.bat"};

// An opener that records what it was asked to show, one line each.
fs::path RecordingOpener(const Testing::TempFolder& folder) {
    const fs::path bin = folder.Path() / "bin";
    fs::create_directories(bin);
    // Appending matters, since several scripts write to the same file and a plain redirect would
    // keep only the last line. The temporary stream closes at the end of the statement, so the
    // script is complete before it is made executable.
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\necho \"$1\" >> \"" << (folder.Path() / "opened").string() << "\"\n";
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    return bin;
}

TEST(HelpScripts, ShipBesideTheProgramAndSayWhenThereIsNoOpener) {
    for (const char* script : kScripts) {
        const fs::path path = kProgramFolder / "Scripts" / script;
        ASSERT_TRUE(fs::exists(path)) << path;
        EXPECT_NE(fs::status(path).permissions() & fs::perms::owner_exec, fs::perms::none) << path;
    }
    EXPECT_TRUE(fs::exists(kProgramFolder / "Manuals/user-guide.md"));
    EXPECT_TRUE(fs::exists(kProgramFolder / "Manuals/scripting-guide.md"));

    Testing::TempFolder folder;
    const fs::path errors = folder.Path() / "errors";
    // The PATH assignment holds for this one command. The script is named by its full path and so
    // still starts, but its own search for xdg-open finds nothing.
    const std::string command =
        "PATH=/nonexistent '" + (kProgramFolder / "Scripts/PythonAPIHelp.bat").string() + "' 2>'" + errors.string() + "'";
    const int status = std::system(command.c_str());
    // The value is a wait status, not an exit code: WIFEXITED must hold before WEXITSTATUS means
    // anything.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0);
    EXPECT_NE(Testing::ReadFile(errors).find("no desktop opener (xdg-open)"), std::string::npos);
}

using HelpMenu = Testing::ShellFixture;

// The Help commands as the menu sends them, with the shipped scripts beside
// this test program (its program folder) and an opener that records.
TEST_F(HelpMenu, EachItemStartsItsScriptWhichOpensItsManual) {
    const fs::path here = fs::read_symlink("/proc/self/exe").parent_path();
    fs::remove_all(here / "Scripts");  // what an interrupted run left
    fs::remove_all(here / "Manuals");
    // The copy refuses to overwrite existing files, which is why leftovers are removed first.
    fs::copy(kProgramFolder / "Scripts", here / "Scripts");
    fs::copy(kProgramFolder / "Manuals", here / "Manuals");
    // The recorder's folder comes first and so wins over a real xdg-open, while the rest of PATH
    // still serves the scripts' other commands.
    const std::string path = RecordingOpener(folder_).string() + ":" + std::getenv("PATH");
    Testing::ScopedVariable opener("PATH", path.c_str());

    for (int id : {Cmd::InstrumentUserManual, Cmd::KaltanoMonitorHelp, Cmd::PythonAPIHelp}) {
        wxCommandEvent event(wxEVT_MENU, Cmd::WxId(id));
        EXPECT_TRUE(frame_->GetEventHandler()->ProcessEvent(event));
    }
    const fs::path opened = folder_.Path() / "opened";
    const auto shown = [&] {
        std::vector<std::string> lines;
        std::istringstream in(Testing::ReadFile(opened));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        std::sort(lines.begin(), lines.end());  // the three scripts run side by side
        return lines;
    };
    // The copied folders may be removed only after all three lines have arrived, as a script still
    // running needs them.
    Testing::WaitFor([&] { return shown().size() == 3; }, 20);
    fs::remove_all(here / "Scripts");
    fs::remove_all(here / "Manuals");
    // The path keeps its ".." because joining does not normalise it and the comparison is by text.
    // Two of the three items open the user guide, so it is expected twice, after the scripting
    // guide in sorted order.
    const std::string manuals = (here / "Scripts/../Manuals/").string();
    EXPECT_EQ(shown(), (std::vector<std::string>{manuals + "scripting-guide.md", manuals + "user-guide.md",
                                                 manuals + "user-guide.md"}));
}

TEST_F(HelpMenu, WithoutTheDesktopsOpenerEachItemSaysSo) {
    const fs::path bin = folder_.Path() / "bin";
    fs::create_directories(bin);
    // The folder is empty, so no command at all is found through PATH.
    Testing::ScopedVariable noOpener("PATH", bin.c_str());
    for (int id : {Cmd::InstrumentUserManual, Cmd::KaltanoMonitorHelp, Cmd::PythonAPIHelp}) {
        wxCommandEvent event(wxEVT_MENU, Cmd::WxId(id));
        EXPECT_TRUE(frame_->GetEventHandler()->ProcessEvent(event));
    }
    ASSERT_EQ(prompts_.boxes.size(), 3u);
    for (const auto& box : prompts_.boxes) EXPECT_EQ(box.text, Translate(L"CTW_No_opener_for_help"));
}

}  // namespace
}  // namespace Dravenco
