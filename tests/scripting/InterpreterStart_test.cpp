// The interpreter starts at the first guard of the process, once, whatever
// thread asks first; these run each in a process of their own.
#include <barrier>
#include <thread>
#include <vector>

#include "document/DocSignalHook.h"
#include "document/DviDocIStd.h"
#include "document/HeadlessDoc.h"
#include "scripting/EventHooks.h"
#include "tests/scripting/ScriptTest.h"

namespace Dravenco::Testing {
namespace {

// The announcement and its outcome form one piece of text, so a start that was announced but ended
// in some other way is not found.
const std::wstring kStartLine = L"In DP::Manager::InitIfNotYet going to init Python ... "
                                L"done. Error module has yet to be loaded.";

// The name is followed by " ... done.", so the line for _x571m does not match inside the line for
// _x571mErr, and a module whose line ends otherwise is not found.
std::wstring ModuleLine(const std::wstring& name) {
    return L"In DP::InitModuleCatch going to init C++ module " + name + L" ... done.";
}

// The start line and the three base-module lines, in order, once each.
std::string StartLogFailure(const std::wstring& activity) {
    // End of the last match. Searching for the next line from here is what makes the order count.
    size_t at = 0;
    for (const std::wstring& line : {kStartLine, ModuleLine(L"_x571m"), ModuleLine(L"_x571mErr"),
                                     ModuleLine(L"_x571mOnDemand")}) {
        const size_t found = activity.find(line, at);
        // The second search runs from one character past the match to the end of the log, so a
        // later repeat fails as well as a missing line.
        if (found == std::wstring::npos || activity.find(line, found + 1) != std::wstring::npos)
            return "not once and in order: " + WideToUtf8(line) + "\nin:\n" + WideToUtf8(activity);
        at = found + line.size();
    }
    return "";
}

TEST(InterpreterStart, TheFirstGuardStartsItAndASecondLogsNothing) {
    // The outcome of the check travels as text: the child process exits with 0 only when the
    // returned string is empty, and a failed expectation inside it would not change that code.
    ExpectInFreshProcess([] {
        TempFolder folder;
        // The returns of this lambda must all deduce to std::string, so a bare literal has to be
        // wrapped.
        if (Python::IsPythonInitialized()) return std::string("started before any guard");
        { const Python::GILGuard first; }
        const std::wstring afterFirst = folder.ActivityLog();
        if (std::string failure = StartLogFailure(afterFirst); !failure.empty()) return failure;
        // The first guard's block has ended by now. Joining this thread while still holding the
        // interpreter lock would leave both threads waiting for each other.
        std::thread([] { const Python::GILGuard onAnotherThread; }).join();
        { const Python::GILGuard again; }
        // The whole log is compared with the copy taken after the first guard, so any added line
        // fails, not just a second start line.
        if (folder.ActivityLog() != afterFirst) return "a later guard logged: " + WideToUtf8(folder.ActivityLog());
        return folder.ErrorLog().empty() ? std::string() : "errors: " + WideToUtf8(folder.ErrorLog());
    });
}

TEST(InterpreterStart, ThreadsEnteringAtOnceStartItOnce) {
    ExpectInFreshProcess([] {
        TempFolder folder;
        constexpr int kThreads = 6;
        // Without the barrier the first thread could finish the start before the others exist, and
        // nothing would compete for it.
        std::barrier together(kThreads);
        std::vector<std::thread> threads;
        std::atomic<int> sawMain{0};
        for (int i = 0; i < kThreads; ++i)
            threads.emplace_back([&] {
                together.arrive_and_wait();
                const Python::GILGuard guard;
                // Every thread finds the base modules complete when its guard returns.
                if (bp::extract<bool>(bp::eval("'x571m' in globals() and hasattr(x571m, 'OnDemand')",
                                                Python::MainNamespace()))())
                    ++sawMain;
            });
        for (auto& thread : threads) thread.join();
        // A thread that entered too early evaluates to False and is not counted, so five good
        // threads out of six give the failure text ending in 5.
        if (sawMain != kThreads) return std::string("threads that found the base modules: ") + std::to_string(sawMain);
        return StartLogFailure(folder.ActivityLog());
    });
}

TEST(InterpreterStart, GuardsNestOnOneThread) {
    ExpectInFreshProcess([] {
        TempFolder folder;
        const Python::GILGuard outer;
        { const Python::GILGuard inner; }
        // The outer guard still holds the lock: Python can be called.
        if (PyGILState_Check() != 1) return std::string("the inner guard's end released the outer guard's lock");
        // A real evaluation on top of the lock check: 42 has to come back while only the outer
        // guard is left.
        return bp::extract<int>(bp::eval("6 * 7"))() == 42 ? std::string() : std::string("no result");
    });
}

TEST(InterpreterStart, HooksWithoutScriptsNeverStartIt) {
    ExpectInFreshProcess([] {
        TempFolder folder;
        // The 7 is an arbitrary mark: seeing it as the result further down shows that the call
        // ended in this default action.
        const auto opened = Python::OpenDocumentDoAction::Install([](Python::OnOpenDocumentDoArgs) { return 7; });
        const std::wstring path = folder.Wide();
        HeadlessDoc doc(path + L"/plant.dvid");
        doc.Open();
        int delivered = 0;
        const auto connection = doc.IStd().Connect({[&](int, DocSignal) { ++delivered; }});
        Python::InstallPostSignalHook();
        const int result = Python::OnOnOpenDocumentDo({1, path + L"/plant.dvid", path});
        // Posted after the hook is installed, so the single delivery counted below passed through
        // the hooked route.
        doc.IStd().PostSignal(3, dsRxOk);
        Python::OnSendAlarm({nullptr, true, 0, 0, L"test room", 0, L"test alarm", path});
        Python::OnShowPyGUI({nullptr, path});
        // The alarm and window hooks give nothing back to compare. They are covered by the next
        // two checks, which find any start or log line they caused.
        if (result != 7 || delivered != 1) return std::string("the default actions did not run as without hooks");
        if (Python::IsPythonInitialized()) return std::string("a hook without scripts started the interpreter");
        return folder.ActivityLog().empty() ? std::string() : "logged: " + WideToUtf8(folder.ActivityLog());
    });
}

TEST(InterpreterStart, ServicesBeforeTheStartFailTheirCheck) {
    ExpectInFreshProcess([] {
        TempFolder folder;
        try {
            Python::ManagerInstance().ModuleSet(L"_x571mAny", bp::object());
            return std::string("ModuleSet did not throw");
        } catch (const std::runtime_error& error) {
            const std::string text = error.what();
            // Searched as a part, since the thrown text may have more around it. The logged form
            // below is framed by " - " before and " - in function " after.
            if (text.find("Assertion failed: Error in DP::ModuleSet(): the Python interpreter has not been "
                          "initialized yet!") == std::string::npos)
                return "thrown: " + text;
        }
        // Taken after ModuleSet failed and before Str is called, so any difference at the end
        // comes from Str.
        const std::wstring errors = folder.ErrorLog();
        if (errors.find(L" - Assertion failed: Error in DP::ModuleSet(): the Python interpreter has not been "
                        L"initialized yet! - in function ") == std::wstring::npos)
            return "logged: " + WideToUtf8(errors);
        // The thrown form writes nothing.
        try {
            Python::Str(bp::object());
            return std::string("Str did not throw");
        } catch (const std::runtime_error&) {
        }
        return folder.ErrorLog() == errors ? std::string() : std::string("Str logged its check");
    });
}

}  // namespace
}  // namespace Dravenco::Testing
