/*
 * Runs the start-up steps in a fixed order and stops at the first one that fails, returning false;
 * the log lines bracket a run.
 */
#include "app/StartUp.h"

#include "core/UserPrompts.h"
#include "core/Dictionary.h"
#include "core/LogStreams.h"
#include "core/TimeStamps.h"

namespace Dravenco {

bool RunStartUp(const StartUpSteps& steps) {
    if (steps.anotherInstanceRuns()) {
        Prompts().MessageBox(kAnotherInstance, L"", BoxIcon::stop);
        return false;
    }
    // The logs open only after the instance check, so a refused second start writes no start line.
    steps.openLogs();
    ActivityLogStream << L"\n" + LogTimeStamp() + L" Application start in TheApp::InitInstance() " +
                             steps.modulePath();
    ActivityLogStream << std::flush;
    steps.startSplash();
    if (const std::wstring failure = steps.loadResources(); !failure.empty()) {
        Prompts().MessageBox(failure, L"", BoxIcon::none);
        return false;
    }
    if (!steps.buildWindows()) return false;
    steps.showMainWindow();
    // A wrong clock only warns: a clock reset to 0 is below 1178040000, yet start-up still
    // succeeds.
    if (steps.now() < kPlausibleClock) Prompts().MessageBox(Translate(L"CTW_PLS_CHK_DATE"), L"", BoxIcon::none);
    return true;
}

void WriteStopLine() {
    ActivityLogStream << L"\n" + LogTimeStamp() + L" Application stop in TheApp::ExitInstance()\n";
    ActivityLogStream << std::flush;
    ErrorLogStream << std::flush;
}

}  // namespace Dravenco
