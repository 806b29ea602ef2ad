// Texts of Python objects and errors, file checks and running script files.
#include <sys/stat.h>

#include "scripting/PythonServices.h"
#include "tests/scripting/ScriptTest.h"

namespace Dravenco::Testing {
namespace {

using namespace Dravenco::Python;

// Str, GetError, ExtractException, the file checks and ExecFileCatch are called directly, and what
// they report is read back from the log text that Errors() returns. The tests that handle Python
// objects hold a GILGuard from before their first Python call to their end; the file and path
// tests take none.
class Services : public ScriptTest {};

TEST_F(Services, StrGivesTheTextOfAStrAndNothingOfOtherObjects) {
    const GILGuard guard;
    EXPECT_EQ(Str(bp::str("caf\u00e9 \u00b0C")), L"caf\u00e9 \u00b0C");
    // Python's own str() would give text for each of these, so the empty result shows that Str
    // does not convert. An empty answer therefore does not tell an empty str from an object of
    // another type.
    for (const char* other : {"b'bytes'", "42", "None", "['a']"})
        EXPECT_EQ(Str(bp::eval(other)), L"") << other;
}

TEST_F(Services, GetErrorTellsAnErrFromAnythingElse) {
    const GILGuard guard;
    // A plain str is among them: text alone does not make an object an error.
    for (const char* other : {"None", "42", "__import__('sys')", "'text'"})
        EXPECT_EQ(GetError(bp::eval(other, MainNamespace())), std::make_pair(false, std::wstring())) << other;
    EXPECT_EQ(GetError(Error(L"it broke")), std::make_pair(true, std::wstring(L"it broke")));
    // Error alone logs nothing. This must be checked before the next line, where ErrorLog makes
    // the same kind of object and also writes its text to the log.
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(GetError(ErrorLog(L"logged too")).second, L"logged too");
    EXPECT_NE(Errors().find(L" logged too\n"), std::wstring::npos);
}

TEST_F(Services, ExtractExceptionTakesThePendingErrorOut) {
    const GILGuard guard;
    // With no error pending there is still a text, this fixed sentence, not an empty one.
    EXPECT_EQ(ExtractException(), L"Impossible to get the exception text");
    PyErr_SetString(PyExc_ValueError, "bad value");
    const std::wstring text = ExtractException();
    EXPECT_EQ(text, L"<class 'ValueError'>bad value");
    // An error left pending would surface in a later, unrelated Python call.
    EXPECT_EQ(PyErr_Occurred(), nullptr);
}

TEST_F(Services, FileExistsOnlyForRegularFilesAndNeverWaitsOnAFifo) {
    WriteFile("script.py", "x = 1\n");
    std::filesystem::create_directories(folder_ / "folder");
    // Nobody opens the other end, so a check that opened the fifo to read would hang here, not
    // fail.
    ASSERT_EQ(::mkfifo((folder_ / "fifo.py").c_str(), 0600), 0);
    EXPECT_TRUE(FileExistsCatch(temp_.Wide("script.py")));
    for (const std::wstring& path :
         {temp_.Wide("folder"), temp_.Wide("missing.py"), temp_.Wide("fifo.py"), std::wstring(L"/dev/zero"),
          std::wstring()})
        EXPECT_FALSE(FileExistsCatch(path)) << WideToUtf8(path);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(Services, EventScriptsLieInTheHookFolder) {
    EXPECT_EQ(EventScriptPath(L"/plant", L"OnSendAlarmAnte.py"), L"/plant/hooks/events/OnSendAlarmAnte.py");
}

TEST_F(Services, ExecFileCatchRunsAFileOrReportsWhyNot) {
    const auto good = WriteFile("good.py", "ran = 'yes'\n");
    const auto raises = WriteFile("raises.py", "raise KeyError('gone')\n");
    const GILGuard guard;
    bp::dict space;
    const ExecFileRes done = ExecFileCatch(Utf8ToWide(good.string()), space);
    EXPECT_TRUE(done.done_);
    EXPECT_EQ(Str(space["ran"]), L"yes");
    EXPECT_TRUE(Errors().empty());

    // The same dict serves all the runs. A missing file leaves None as the result, and the log
    // names its path twice: as the file to execute and inside the exception's text.
    const ExecFileRes missing = ExecFileCatch(temp_.Wide("missing.py"), space);
    EXPECT_FALSE(missing.done_);
    EXPECT_TRUE(missing.res_.is_none());
    EXPECT_NE(Errors().find(L"Error in DP::ExecFileCatch to execute file " + temp_.Wide("missing.py") +
                              L". The exception is std::invalid_argument " + temp_.Wide("missing.py") +
                              L" : no such file"),
              std::wstring::npos)
        << Errors();

    ASSERT_EQ(::mkfifo((folder_ / "fifo.py").c_str(), 0600), 0);
    EXPECT_FALSE(ExecFileCatch(temp_.Wide("fifo.py"), space).done_);
    EXPECT_NE(Errors().find(temp_.Wide("fifo.py") + L" : no such file"), std::wstring::npos) << Errors();

    EXPECT_FALSE(ExecFileCatch(Utf8ToWide(raises.string()), space).done_);
    // The quotes around gone come from Python: the text of a KeyError is the repr of its key.
    EXPECT_NE(Errors().find(L". Python raised following exception <class 'KeyError'>'gone'"), std::wstring::npos)
        << Errors();
}

}  // namespace
}  // namespace Dravenco::Testing
