#pragma once
// Fixtures of the scripting tests: a fresh folder for scripts and logs, Python
// run in "__main__" under a guard, and checks that need a process in which
// the interpreter has not started yet.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <boost/python.hpp>
#include <gtest/gtest.h>

#include "core/TextConvert.h"
#include "core/Utf8WStreamBuf.h"
#include "scripting/PythonManager.h"
#include "scripting/PythonServices.h"
#include "tests/support/TempFolderTest.h"

namespace Dravenco::Testing {

namespace bp = boost::python;

// Runs the statements in "__main__"; an uncaught Python error fails the test.
inline void ScriptTestRun(const std::string& statements) {
    const Python::GILGuard guard;
    try {
        bp::exec(statements.c_str(), Python::MainNamespace());
    } catch (const bp::error_already_set&) {
        FAIL() << "Python raised " << WStrToStr(Python::ExtractException());
    }
}

class ScriptTest : public TempFolderTest {
protected:
    static void Run(const std::string& statements) { ScriptTestRun(statements); }
    template <typename T>
    static T Eval(const std::string& expression) {
        const Python::GILGuard guard;
        return bp::extract<T>(bp::eval(expression.c_str(), Python::MainNamespace()))();
    }

    std::wstring Errors() const { return temp_.ErrorLog(); }
    std::wstring Activity() const { return temp_.ActivityLog(); }

    // Gives the file a write time of its own, as a save a few seconds later would.
    static void MoveWriteTime(const std::filesystem::path& file, int seconds) {
        std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(seconds));
    }

    static size_t Count(const std::wstring& text, const std::wstring& part) {
        size_t count = 0;
        for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + part.size())) ++count;
        return count;
    }
};

// Runs the check in a process started afresh, where the interpreter has not
// started yet (it starts once per process). The check returns what failed, or "".
inline void ExpectInFreshProcess(const std::function<std::string()>& check) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const std::string failure = check();
            if (!failure.empty()) std::fprintf(stderr, "%s\n", failure.c_str());
            std::fflush(stderr);
            std::_Exit(failure.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace Dravenco::Testing
