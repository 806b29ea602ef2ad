// Script files as modules: loaded once, again when they change, never run
// through source text, and their functions called with logged failures.
#include "scripting/ModuleLoading.h"
#include "tests/scripting/ScriptTest.h"

namespace Dravenco::Testing {
namespace {

using namespace Dravenco::Python;

class ModuleLoading : public ScriptTest {
protected:
    // Each test its own module name: the interpreter's module table lives as long as the process.
    std::wstring Name(const std::string& base) const {
        // The folder's name from its twelfth character on tells the tests' modules apart. A folder
        // name shorter than eleven characters would make substr throw.
        return Utf8ToWide(base + "_" + folder_.filename().string().substr(11));
    }
};

TEST_F(ModuleLoading, ReloadIfNewerLoadsOnceUntilTheFileChanges) {
    const auto file = WriteFile("counter.py", "version = 1\n");
    const std::wstring name = Name("counter"), path = Utf8ToWide(file.string());
    // Stops before the outcome, so that the checks can append "done." and count successful loads
    // alone.
    const std::wstring loading = L"In DP::ReloadModuleIfNewer going to load module " + name + L" from file path " +
                                 path + L" ... ";
    // Declared before the Python objects of the test and so destroyed after them: their reference
    // counts may change only while the interpreter lock is held.
    const GILGuard guard;
    EXPECT_EQ(bp::extract<int>(ReloadModuleIfNewer(name, path).attr("version"))(), 1);
    EXPECT_EQ(bp::extract<int>(ReloadModuleIfNewer(name, path).attr("version"))(), 1);
    // Two calls, one load: the second call found the file's time unchanged and returned the module
    // it had.
    EXPECT_EQ(Count(Activity(), loading + L"done."), 1u) << Activity();

    WriteFile("counter.py", "version = 2\n");
    // Two writes in quick succession can get the same or nearly the same file time. Moving it five
    // seconds on makes the change certain to be seen.
    MoveWriteTime(file, 5);
    const bp::object module = ReloadModuleIfNewer(name, path);
    EXPECT_EQ(bp::extract<int>(module.attr("version"))(), 2);
    EXPECT_EQ(Count(Activity(), loading + L"done."), 2u);
    // The module a script imports by the name is the one loaded.
    EXPECT_TRUE(bp::import(bp::str(name)) == module);
    // No byte-code cache is left beside the operator's script.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "__pycache__"));
}

TEST_F(ModuleLoading, AMissingFileFailsAndIsTriedAgain) {
    const std::wstring name = Name("missing"), path = temp_.Wide("missing.py");
    const GILGuard guard;
    // The log keeps growing, so the expected count is the number of the call: 1, then 2. A
    // remembered failure would leave it at 1.
    for (int call = 1; call <= 2; ++call) {
        const bp::object result = ReloadModuleIfNewer(name, path);
        EXPECT_TRUE(GetError(result).first);
        EXPECT_EQ(Count(Activity(), L" from file path " + path + L" ... failed."), size_t(call));
    }
    // The entry names LoadModuleIfNotYetCatch although the test called ReloadModuleIfNewer: a
    // search for the called function's name would miss it.
    EXPECT_NE(Errors().find(L"Error in DP::LoadModuleIfNotYetCatch to load module " + name + L" from file path " +
                              path + L". Python raised following exception <class 'FileNotFoundError'>"),
              std::wstring::npos)
        << Errors();
}

TEST_F(ModuleLoading, ABrokenNewVersionKeepsTheOldOneUntilItChangesAgain) {
    const auto file = WriteFile("hook.py", "def Fun():\n    return 'old'\n");
    const std::wstring name = Name("hook"), path = Utf8ToWide(file.string());
    const GILGuard guard;
    // The result is not needed. This load puts the old version in place, which the broken file
    // must not displace.
    ReloadModuleIfNewer(name, path);
    WriteFile("hook.py", "def Fun(:\n");
    MoveWriteTime(file, 5);
    EXPECT_TRUE(GetError(ReloadModuleIfNewer(name, path)).first);
    EXPECT_EQ(Count(Errors(), L"SyntaxError"), 1u) << Errors();
    // Not tried again: the old version answers, and nothing more is logged.
    const bp::object module = ReloadModuleIfNewer(name, path);
    EXPECT_EQ(Str(CallModFunArgs(module, L"Fun", bp::tuple())), L"old");
    EXPECT_EQ(Count(Errors(), L"SyntaxError"), 1u);

    WriteFile("hook.py", "def Fun():\n    return 'new'\n");
    // The broken file was moved to about five seconds after its writing. This one is written
    // moments later, so another five could land almost on the same time, while ten puts it clearly
    // after.
    MoveWriteTime(file, 10);
    EXPECT_EQ(Str(CallModFunArgs(ReloadModuleIfNewer(name, path), L"Fun", bp::tuple())), L"new");
}

TEST_F(ModuleLoading, LoadIfNotYetKeepsWhatIsLoaded) {
    const auto file = WriteFile("once.py", "value = 'first'\n");
    const std::wstring name = Name("once"), path = Utf8ToWide(file.string());
    const GILGuard guard;
    LoadModuleIfNotYetCatch(name, path);
    WriteFile("once.py", "value = 'second'\n");
    // The file is now newer, just as in the reload tests, yet the value stays 'first': this
    // function looks at whether the name is loaded, not at the file's time.
    MoveWriteTime(file, 5);
    EXPECT_EQ(Str(LoadModuleIfNotYetCatch(name, path).attr("value")), L"first");
    EXPECT_EQ(Count(Activity(), L"In DP::LoadModuleIfNotYetCatch going to load module " + name), 1u);
}

// Quotes, backslashes and code in a folder name are only characters of a path.
TEST_F(ModuleLoading, NoCharacterOfAPathOrNameRunsAsCode) {
    // The first folder name would close a quoted string and call os._exit(3) if it were ever
    // pasted into source text, ending the whole test process with status 3.
    for (const std::string folder : {"it's');import os;os._exit(3)#", "back\\slash", "quote\"d", "caf\u00e9"}) {
        const auto file = WriteFile(folder + "/plain.py", "value = 'loaded'\n");
        // The path's length keeps the module names apart: the folder names take 29, 10, 7 and,
        // with é in UTF-8, 5 bytes. A shared name would hand a later round the module of an
        // earlier one.
        const std::wstring name = Name("plain") + L"_" + std::to_wstring(file.string().size());
        const GILGuard guard;
        const bp::object module = ReloadModuleIfNewer(name, Utf8ToWide(file.string()));
        // Fatal, because the next line reads an attribute that an error result need not have.
        ASSERT_FALSE(GetError(module).first) << folder << "\n" << WideToUtf8(Errors());
        EXPECT_EQ(Str(module.attr("value")), L"loaded") << folder;
    }
    const GILGuard guard;
    const auto file = WriteFile("odd.py", "value = 'odd'\n");
    // Here the path is plain and the module name carries the code.
    EXPECT_EQ(Str(ReloadModuleIfNewer(L"it's');import os;os._exit(3)#", Utf8ToWide(file.string())).attr("value")),
              L"odd");
}

TEST_F(ModuleLoading, CallFailuresComeBackAsLoggedErrors) {
    const auto file = WriteFile("funs.py", "notCallable = 3\ndef Raises():\n    raise ValueError('no')\n"
                                           "def Adds(a, b):\n    return a + b\n");
    const GILGuard guard;
    const bp::object module = ReloadModuleIfNewer(Name("funs"), Utf8ToWide(file.string()));
    EXPECT_EQ(bp::extract<int>(CallModFunArgsCatch(module, L"Adds", bp::make_tuple(2, 3)))(), 5);
    // Proves that the successful call logged nothing, so what the cases find in the log below
    // comes from their own failures.
    EXPECT_TRUE(Errors().empty());

    const std::wstring moduleText = ExtractException(module);
    // The cases stop at three successive steps: finding the attribute, checking that it can be
    // called, and the call itself.
    const struct {
        std::wstring function;
        std::wstring logged;
    } cases[] = {
        {L"Absent", L"The object module " + moduleText + L" has not attribute namedAbsent"},
        {L"notCallable", L"The attribute corresponding to name notCallable is not callable"},
        {L"Raises", L"Error during call to function Raises. Python raised following exception <class 'ValueError'>no"},
    };
    for (const auto& failure : cases) {
        const bp::object result = CallModFunArgsCatch(module, failure.function, bp::tuple());
        // The traceback's text follows the exception's.
        EXPECT_TRUE(GetError(result).second.starts_with(failure.logged)) << WideToUtf8(GetError(result).second);
        EXPECT_NE(Errors().find(failure.logged), std::wstring::npos) << WideToUtf8(failure.logged);
        // A Python error left pending would surface in some later, unrelated call, so the failure
        // must be taken off the interpreter once it has become a result.
        EXPECT_EQ(PyErr_Occurred(), nullptr);
    }
}

}  // namespace
}  // namespace Dravenco::Testing
