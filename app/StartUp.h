#pragma once
// The order of the program's start-up and the lines of its shut-down, over the
// steps that need windows, so that the order and the messages are tested
// without a display.
#include <ctime>
#include <functional>
#include <string>

namespace Dravenco {

struct StartUpSteps {
    std::function<bool()> anotherInstanceRuns;
    // Opens the three log files; the start line follows in the activity log.
    std::function<void()> openLogs;
    std::function<std::wstring()> modulePath;
    std::function<void()> startSplash;
    // Dictionary and catalogue: the empty text, or the message that ends start-up.
    std::function<std::wstring()> loadResources;
    // Templates, main frame and the command line's document; false ends start-up.
    std::function<bool()> buildWindows;
    std::function<void()> showMainWindow;
    std::function<time_t()> now;
};

// False when the program must end.
bool RunStartUp(const StartUpSteps& steps);
void WriteStopLine();

inline const std::wstring kAnotherInstance = L"Another instance of the application is already running.";
// 2007-05-01 17:20:00 UTC: a clock before it is surely wrong.
inline constexpr time_t kPlausibleClock = 1178040000;

}  // namespace Dravenco
