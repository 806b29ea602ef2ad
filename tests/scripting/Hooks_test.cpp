// The event hooks with real scripts in a document folder: what the scripts see,
// what they change, and what reaches the default action.
#include <thread>
#include <vector>

#include <boost/signals2/connection.hpp>

#include "document/DocSignalHook.h"
#include "document/DviDocIStd.h"
#include "document/HeadlessDoc.h"
#include "scripting/EventHooks.h"
#include "scripting/ScriptPresence.h"
#include "tests/document/WindowLoop.h"
#include "tests/scripting/ScriptTest.h"
#include "tests/support/ManualClock.h"

namespace Dravenco::Testing {
namespace {

using namespace Dravenco::Python;

// Replaces the default actions behind the hooks with recorders: opened paths go to opened_, alarm
// names to alarms_ and delivered signals to signals_. A test writes scripts into a document
// folder, calls a hook as the program does, and compares the records with what the scripts should
// have let through.
class Hooks : public ScriptTest {
protected:
    // The recorders capture this fixture, so TearDown has to put the previous actions back before
    // the fixture is destroyed.
    void SetUp() override {
        previousOpen_ = OpenDocumentDoAction::Install([this](OnOpenDocumentDoArgs args) {
            opened_.push_back(args.fPath_);
            return openResult_;
        });
        InstallPostSignalHook();
        // The engine's alarm arguments share the name: the scripts' own are meant.
        previousAlarm_ =
            SendAlarmAction::Install([this](Python::SendAlarmArgs args) { alarms_.push_back(args.alName_); });
    }
    void TearDown() override {
        OpenDocumentDoAction::Install(previousOpen_);
        SetPostSignalHook({});
        SendAlarmAction::Install(previousAlarm_);
    }

    // A document folder of its own below the test's folder, with its hook scripts.
    std::wstring DocumentFolder(const std::string& name, const std::map<std::string, std::string>& scripts) const {
        // WriteFile is given paths inside the folder; the folder is also created explicitly so
        // that a document without scripts has one too.
        for (const auto& [file, code] : scripts) WriteFile(name + "/hooks/events/" + file, code);
        std::filesystem::create_directories(folder_ / name);
        return temp_.Wide(name);
    }

    // A document of the folder whose signals are recorded in signals_.
    struct Document {
        // The document is opened before the slot is connected, so signals_ holds only what is
        // posted from then on.
        Document(const std::wstring& folder, Hooks& test) : doc(folder + L"/plant.dvid") {
            doc.Open();
            connection = doc.IStd()
                             .Connect({[&test](int adS, DocSignal signal) {
                                 // The lock keeps signals_ intact even if slots ran on several
                                 // posting threads at once, which one test below checks for.
                                 const std::lock_guard lock(test.mutex_);
                                 test.signals_.push_back({adS, signal});
                             }})
                             .conn_;
        }
        HeadlessDoc doc;
        // Declared after doc and so destroyed first: the slot, which refers to the test, is
        // disconnected before the document goes away.
        boost::signals2::scoped_connection connection;
    };

    // What the recorded open returns; tests set it to tell the default's result from a script's.
    int openResult_ = 1;
    std::vector<std::wstring> opened_;
    std::mutex mutex_;
    // Packed address and signal number of each delivery, in the order in which they arrived.
    std::vector<std::pair<int, int>> signals_;
    std::vector<std::wstring> alarms_;

private:
    OpenDocumentDoAction::Function previousOpen_;
    SendAlarmAction::Function previousAlarm_;
};

// skip_ keeps the default from running and makes res_ the result: 0 comes back although the
// default would have returned 1.
const char* kAnteSkipsAndFails =
    "import _x571mOnOnOpenDocumentDo as h\n"
    "def OnOnOpenDocumentDoAnteFun(a):\n    r = h.OnOnOpenDocumentDoAnteRes()\n    r.skip_ = True\n"
    "    r.res_ = 0\n    return r\n";
// mask_ puts res_ in place of the result so far, so a failed open, 0, is reported as 1 although
// the default did run.
const char* kPostMasksSuccess =
    "import _x571mOnOnOpenDocumentDo as h\n"
    "def OnOnOpenDocumentDoPostFun(a):\n    r = h.OnOnOpenDocumentDoPostRes()\n    r.mask_ = True\n"
    "    r.res_ = 1\n    return r\n";
// Changes only the argument and returns nothing, so the default runs with the new path and its
// result stands.
const char* kAnteRedirects =
    "def OnOnOpenDocumentDoAnteFun(a):\n    a.fPath_ = a.path_ + '/other.dvid'\n";
const char* kAnteReturnsNone = "def OnOnOpenDocumentDoAnteFun(a):\n    return None\n";
// Calls the default itself and adds 40 to its result: with a default of 2 the hook returns 42.
// Without skip_ the default would run a second time and opened_ would hold two paths.
const char* kAnteOpensItself =
    "import _x571mOnOnOpenDocumentDo as h\n"
    "def OnOnOpenDocumentDoAnteFun(a):\n    r = h.OnOnOpenDocumentDoAnteRes()\n    r.skip_ = True\n"
    "    a.fPath_ = 'by script'\n    r.res_ = h.OnOpenDocumentDoByArgs(a) + 40\n    return r\n";
// An Ante function that returns the result class of Post. The expected values show that such an
// object is passed over: the default opens the original path and its 1 is returned.
const char* kAnteReturnsAnotherClass =
    "import _x571mOnOnOpenDocumentDo as h\n"
    "def OnOnOpenDocumentDoAnteFun(a):\n    r = h.OnOnOpenDocumentDoPostRes()\n    r.mask_ = True\n    return r\n";

TEST_F(Hooks, ScriptsDecideWhatTheOpenDoesAndReturns) {
    const struct {
        const char* name;
        std::map<std::string, std::string> scripts;
        int defaultResult;
        int expected;
        std::vector<std::wstring> opened;  // below the document folder
    } cases[] = {
        {"no-scripts", {}, 1, 1, {L"/plant.dvid"}},
        {"no-scripts-failing", {}, 0, 0, {L"/plant.dvid"}},
        {"ante-skips", {{"OnOnOpenDocumentDoAnte.py", kAnteSkipsAndFails}}, 1, 0, {}},
        {"ante-skips-post-masks",
         {{"OnOnOpenDocumentDoAnte.py", kAnteSkipsAndFails}, {"OnOnOpenDocumentDoPost.py", kPostMasksSuccess}}, 1, 1,
         {}},
        {"post-masks-failure", {{"OnOnOpenDocumentDoPost.py", kPostMasksSuccess}}, 0, 1, {L"/plant.dvid"}},
        {"ante-redirects", {{"OnOnOpenDocumentDoAnte.py", kAnteRedirects}}, 1, 1, {L"/other.dvid"}},
        {"ante-none", {{"OnOnOpenDocumentDoAnte.py", kAnteReturnsNone}}, 1, 1, {L"/plant.dvid"}},
        {"ante-opens-itself", {{"OnOnOpenDocumentDoAnte.py", kAnteOpensItself}}, 2, 42, {L"by script"}},
        {"another-class", {{"OnOnOpenDocumentDoAnte.py", kAnteReturnsAnotherClass}}, 1, 1, {L"/plant.dvid"}},
        // A folder name is never code.
        {"it's');import os;os._exit(3)#", {{"OnOnOpenDocumentDoAnte.py", kAnteRedirects}}, 1, 1, {L"/other.dvid"}},
    };
    for (const auto& c : cases) {
        const std::wstring folder = DocumentFolder(c.name, c.scripts);
        // The default's result is set and the record emptied for each case, as all cases share one
        // fixture.
        openResult_ = c.defaultResult;
        opened_.clear();
        EXPECT_EQ(OnOnOpenDocumentDo({7, folder + L"/plant.dvid", folder}), c.expected) << c.name;
        std::vector<std::wstring> expectedOpened;
        // A path with a leading slash is taken below the case's folder, so /other.dvid becomes the
        // folder followed by /other.dvid; the text "by script" is compared as it stands.
        for (const std::wstring& path : c.opened) expectedOpened.push_back(path[0] == L'/' ? folder + path : path);
        EXPECT_EQ(opened_, expectedOpened) << c.name;
    }
    // Checked after all cases: neither the result of another class nor the folder name full of
    // Python code may leave an error message.
    EXPECT_TRUE(Errors().empty()) << Errors();
}

TEST_F(Hooks, AnAnteScriptChangesTheSignalByItsPackedAddressAndNumber) {
    // A packed address is the instrument plus 256 times the module: 3 + 256 * 2 = 515. The last
    // case shows that add_ and sad_ are only derived from it, since changing them leaves the
    // delivered address at 515.
    const struct {
        const char* name;
        const char* change;
        std::pair<int, int> delivered;
    } cases[] = {
        {"nothing", "pass", {3 + 256 * 2, 2}},
        {"adS", "a.adS_ = 9", {9, 2}},
        {"msg", "a.msg_ = 6", {3 + 256 * 2, 6}},
        {"add-and-sad", "a.add_ = 9\n    a.sad_ = 9", {3 + 256 * 2, 2}},
    };
    // One document: each case saves its own version of the script.
    const std::wstring folder = DocumentFolder("signals", {});
    const Document document(folder, *this);
    int saved = 0;
    for (const auto& c : cases) {
        const auto script = WriteFile("signals/hooks/events/OnPostSignalDoAnte.py",
                                      std::string("def OnPostSignalDoAnteFun(a):\n    ") + c.change + "\n");
        // The versions are saved in quick succession and could carry the same write time. Moving
        // it by 5, 10, 15 and 20 gives each one a time of its own, by which the change is noticed.
        MoveWriteTime(script, 5 * ++saved);
        signals_.clear();
        // No window loop exists in this test, so the slot has already run when PostSignal returns
        // and signals_ can be read at once.
        document.doc.IStd().PostSignal(3 + 256 * 2, dsMbRxOk);
        EXPECT_EQ(signals_, (std::vector<std::pair<int, int>>{c.delivered})) << c.name;
    }
}

TEST_F(Hooks, PackedAddressesSplitTowardZero) {
    // Division and remainder follow C++: -257 gives -1 and -1, where Python's own operators would
    // give 255 and -2.
    const struct {
        int adS, add, sad;
    } cases[] = {{3 + 256 * 2, 3, 2}, {-1, -1, 0}, {-257, -1, -1}, {255, 255, 0}};
    for (const auto& c : cases) {
        const Python::PostSignalDoArgs args(nullptr, c.adS, dsRxOk, L".");
        EXPECT_EQ(args.add_, c.add) << c.adS;
        EXPECT_EQ(args.sad_, c.sad) << c.adS;
        // The same arguments are made from Python, without a document. Both fields must agree with
        // the C++ side, so a script never sees a different split.
        const std::string made = "__import__('_x571mOnPostSignalDo').PostSignalDoArgs(None, " + std::to_string(c.adS) +
                                 ", 1, '.')";
        Run("x571m.OnDemand.Export_x571mOnPostSignalDoIfNotYet()");
        EXPECT_EQ(Eval<int>(made + ".add_"), c.add) << c.adS;
        EXPECT_EQ(Eval<int>(made + ".sad_"), c.sad) << c.adS;
    }
}

TEST_F(Hooks, TheArgumentKeptByAScriptRaisesOnceTheCallHasEnded) {
    const std::wstring folder = DocumentFolder(
        "keeps", {{"OnSendAlarmAnte.py", "kept = []\ndef OnSendAlarmAnteFun(a):\n    kept.append(a)\n"
                                         "    a.alName_ = 'seen ' + a.roomName_\n"}});
    // The script copies roomName_ into alName_, so the recorded name proves both that it read the
    // argument and that its change reached the default action.
    OnSendAlarm({nullptr, true, 0, 0, L"test room", 0, L"test alarm", folder});
    EXPECT_EQ(alarms_, std::vector<std::wstring>{L"seen test room"});
    // The import finds the module that the hook has already loaded, with its list kept. Reading
    // the kept argument must raise, because the C++ object behind it lived only for the call.
    Run("import OnSendAlarmAnte\n"
        "try:\n    OnSendAlarmAnte.kept[0].alName_\n    afterCall = 'read'\n"
        "except RuntimeError as e:\n    afterCall = str(e)\n");
    EXPECT_EQ(Eval<std::string>("afterCall"), "This hook argument was only valid during the call of the hook function");
}

// A document folder named in Latin-1: its scripts are found and run, and the
// folder they are given names that folder in Python too.
TEST_F(Hooks, TheScriptsOfAFolderWhoseNameIsNoUtf8Run) {
    const std::wstring folder = DocumentFolder(
        "K\xFChlraum", {{"OnSendAlarmAnte.py", "import os\ndef OnSendAlarmAnteFun(a):\n"
                                               "    a.alName_ = str(os.path.isdir(a.path_)) + ' ' + a.path_\n"}});
    // The byte FC is no valid UTF-8 on its own. isdir gives True only if the path text handed to
    // the script still leads back to the same bytes on disk.
    OnSendAlarm({nullptr, true, 0, 0, L"room", 0, L"alarm", folder});
    EXPECT_EQ(alarms_, std::vector<std::wstring>{L"True " + folder});
    EXPECT_EQ(Errors(), L"");
}

TEST_F(Hooks, AScriptThatNeverLoadsIsReportedOnEveryCallAndTheDefaultRuns) {
    const std::wstring folder = DocumentFolder("broken", {{"OnSendAlarmPost.py", "def OnSendAlarmPostFun(a:\n"}});
    // The script lacks a closing parenthesis. After call n there must be n alarms and n messages:
    // the failure neither stops the default nor falls silent after the first report.
    for (int call = 1; call <= 3; ++call) {
        OnSendAlarm({nullptr, false, 1, 4, L"room", 1, L"link", folder});
        EXPECT_EQ(alarms_.size(), size_t(call));
        EXPECT_EQ(Count(Errors(), L"OnSendAlarmPost from file path " + folder +
                                        L"/hooks/events/OnSendAlarmPost.py. Python raised following exception "
                                        L"<class 'SyntaxError'>"),
                  size_t(call));
    }
}

// A pipe would hold the hook at its opening for ever: it is passed over, and said once until it goes.
TEST_F(Hooks, AScriptThatIsNoFileIsSaidOnceAndTheDefaultRuns) {
    const std::wstring folder = DocumentFolder("pipe", {});
    // DocumentFolder made only the folder itself, as there were no scripts to write; the pipe
    // needs hooks/events to exist.
    std::filesystem::create_directories(folder_ / "pipe/hooks/events");
    const std::wstring script = folder + L"/hooks/events/OnSendAlarmAnte.py";
    const std::wstring said = L"Hook script " + script + L" not run: not a regular file\n";
    temp_.Fifo("pipe/hooks/events/OnSendAlarmAnte.py");
    for (int call = 0; call < 3; ++call) OnSendAlarm({nullptr, true, 0, 4, L"room", 1, L"high", folder});
    EXPECT_EQ(alarms_.size(), 3u);
    EXPECT_EQ(Count(Errors(), said), 1u) << Errors();

    // A call while the pipe is gone ends the silence, so the new pipe is reported again. That
    // makes 3 + 1 + 1 = 5 alarms but only two messages.
    std::filesystem::remove(folder_ / "pipe/hooks/events/OnSendAlarmAnte.py");
    OnSendAlarm({nullptr, true, 0, 4, L"room", 1, L"high", folder});
    temp_.Fifo("pipe/hooks/events/OnSendAlarmAnte.py");
    OnSendAlarm({nullptr, true, 0, 4, L"room", 1, L"high", folder});
    EXPECT_EQ(alarms_.size(), 5u);
    EXPECT_EQ(Count(Errors(), said), 2u) << Errors();
    // Each message ends its line, so two line ends in total mean that nothing else was reported.
    EXPECT_EQ(Count(Errors(), L"\n"), 2u) << Errors();
}

// The Post script is looked up under the folder that the Ante script left there.
TEST_F(Hooks, AnEditedScriptIsUsedAtTheNextCall) {
    // Maps each name to a folder whose Post script leaves that name in builtins.guiSaw, a place
    // the test can read whichever module set it. It has to be filled before ante is called, which
    // looks the folder up here.
    std::map<std::string, std::wstring> elsewhere;
    for (const std::string name : {"first", "second"})
        elsewhere[name] = DocumentFolder(
            name, {{"OnShowPyGUIPost.py", "import builtins\ndef OnShowPyGUIPostFun(a):\n    builtins.guiSaw = '" +
                                              name + "'\n"}});
    const auto ante = [&](const std::string& name) {
        return "def OnShowPyGUIAnteFun(a):\n    a.path_ = '" + WideToUtf8(elsewhere[name]) + "'\n";
    };
    const std::wstring folder = DocumentFolder("edited", {{"OnShowPyGUIAnte.py", ante("first")}});
    OnShowPyGUI({nullptr, folder});
    EXPECT_EQ(Eval<std::string>("__import__('builtins').guiSaw"), "first") << Errors();
    const auto script = WriteFile("edited/hooks/events/OnShowPyGUIAnte.py", ante("second"));
    // The second version is saved right after the first was run; the moved write time makes the
    // edit visible even where file times are coarse.
    MoveWriteTime(script, 5);
    OnShowPyGUI({nullptr, folder});
    EXPECT_EQ(Eval<std::string>("__import__('builtins').guiSaw"), "second") << Errors();
}

TEST_F(Hooks, SignalsPostedFromSeveralThreadsPassTheHookOnTheWindowThread) {
    const std::wstring folder = DocumentFolder(
        "threads", {{"OnPostSignalDoAnte.py", "def OnPostSignalDoAnteFun(a):\n    a.msg_ = a.msg_ + 100\n"}});
    // With a window loop present, posts from other threads wait for it instead of running their
    // slots at once. It is made before the document and so outlives it.
    WindowLoop window;
    const Document document(folder, *this);
    constexpr int kThreads = 4, kSignals = 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kSignals; ++i) document.doc.IStd().PostSignal(t, dsRxOk);
        });
    for (auto& thread : threads) thread.join();
    // The threads have been joined, so signals_ can be read without the lock. Nothing may be there
    // yet, since the window has not served its posts.
    EXPECT_TRUE(signals_.empty()) << "a slot ran on a posting thread";
    ASSERT_TRUE(window.RunUntil(document.doc.IStd(), [&] { return signals_.size() >= size_t(kThreads * kSignals); }));
    ASSERT_EQ(signals_.size(), size_t(kThreads * kSignals));
    // dsRxOk is 1 and the script adds 100, so 101 means that each of the 4 * 50 = 200 signals
    // passed the script exactly once; 1 or 201 would show a missed or a doubled pass.
    for (const auto& [adS, msg] : signals_) EXPECT_EQ(msg, 101) << adS;
    EXPECT_TRUE(Errors().empty()) << Errors();
}

TEST_F(Hooks, ASignalScriptAddedWhileRunningIsSeenWithinSeconds) {
    ManualClock clock;
    ScriptPresence presence(L"OnPostSignalDo");
    const std::wstring folder = DocumentFolder("added", {});
    // This first look finds no script, and the answer is remembered for the folder.
    EXPECT_FALSE(presence.In(folder).ante);
    WriteFile("added/hooks/events/OnPostSignalDoAnte.py", "def OnPostSignalDoAnteFun(a):\n    pass\n");
    clock.Advance(1000);
    // After 1000 the remembered answer still stands although the script now exists; at 2000 the
    // folder is looked at again. Checking the disk at every signal would be costly, so a short
    // delay is accepted.
    EXPECT_FALSE(presence.In(folder).ante);
    clock.Advance(1000);
    EXPECT_TRUE(presence.In(folder).ante);
    EXPECT_FALSE(presence.In(folder).post);
}

TEST_F(Hooks, ADocumentPostsItsSignalsThroughTheHookOnceInstalled) {
    const std::wstring folder = DocumentFolder(
        "installed", {{"OnPostSignalDoPost.py", "import builtins\ndef OnPostSignalDoPostFun(a):\n"
                                                "    builtins.postSaw = (a.adS_, a.add_, a.sad_, a.msg_)\n"}});
    const Document document(folder, *this);
    // Module 4 of instrument 12 is packed as 12 + 256 * 4 = 1036. The Post script must see the
    // packed address, both its parts and the signal number 2, and the slot must get the signal
    // once.
    PostSignalSub(document.doc.IStd(), 12, 4, dsMbRxOk);
    EXPECT_EQ(Eval<std::string>("str(__import__('builtins').postSaw)"), "(1036, 12, 4, 2)");
    EXPECT_EQ(signals_, (std::vector<std::pair<int, int>>{{1036, dsMbRxOk}}));
}

TEST_F(Hooks, AScriptCanDeliverASignalItselfButNotWithoutADocument) {
    // The script delivers signal 40 itself, then tries arguments without a document, which raises
    // ValueError. The address 99 is set after the delivery, and skip_ stops the default, so
    // neither 99 nor a second signal may show up.
    const std::wstring folder = DocumentFolder(
        "delivers", {{"OnPostSignalDoAnte.py",
                      "import _x571mOnPostSignalDo as h\n"
                      "def OnPostSignalDoAnteFun(a):\n    a.msg_ = 40\n    h.PostSignalDoByArgs(a)\n"
                      "    try:\n        h.PostSignalDoByArgs(h.PostSignalDoArgs(None, 1, 1, '.'))\n"
                      "    except ValueError as e:\n        a.adS_ = 99\n"
                      "    r = h.OnPostSignalDoAnteRes()\n    r.skip_ = True\n    return r\n"}});
    // The temporary document lives to the end of this statement, long enough for the delivery; the
    // record is in the fixture and outlives it.
    Document(folder, *this).doc.IStd().PostSignal(5, dsRxOk);
    EXPECT_EQ(signals_, (std::vector<std::pair<int, int>>{{5, dsUserLogin}})) << Errors();
}

}  // namespace
}  // namespace Dravenco::Testing
