// The scripting API's modules as scripts meet them (the scripts in api/ run in
// the embedded interpreter over the demo catalogue), and interfaces written in
// Python as the program's own code calls them.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <chrono>

#include "catalogue/InsMBTables.h"
#include "catalogue/InstrParCodec.h"
#include "catalogue/InstrTables.h"
#include "network/LinkText.h"
#include "network/MBNd.h"
#include "network/Node.h"
#include "scripting/CatalogueWrap.h"
#include "scripting/EventHooks.h"
#include "tests/document/WindowLoop.h"
#include "tests/scripting/ScriptTest.h"
#include "document/DocPointers.h"
#include "document/DviDocIStd.h"
#include "document/HeadlessDoc.h"
#include "network/InstrNet.h"
#include "network/InstrNetOpt.h"
#include "tests/support/DemoPlant.h"
#include "tests/support/FakePrompts.h"

namespace Dravenco::Testing {
namespace {

using namespace Dravenco::Python;

// Runs one of the scripts in api/ after naming models of the demo catalogue,
// and a node of one, for the scripts that need them.
void RunApiScript(const std::string& name) {
    // The catalogue has to be loaded first: front() on the model tables below needs at least one
    // entry.
    LoadDemoCatalogue();
    // The names set here stay in the interpreter's main namespace, where the API scripts find
    // them. Each module is exported before its import, since the import can only find a module
    // that has been registered.
    ScriptTestRun("model = '" + WStrToStr(InstrTable().front()) + "'\n"
                  "x571m.OnDemand.Export_x571mInstrNodeIfNotYet()\n"
                  "import _x571mInstrNode\n"
                  "model_node = _x571mInstrNode.Node(model)\n"
                  "mb_model = '" + WStrToStr(InsMBTable().front()) + "'\n");
    // common.py runs ahead of the named script in the same namespace, so the script can use what
    // it defines. A file that cannot be opened ends only this function, as ASSERT_TRUE returns
    // from a void helper and the calling test goes on.
    for (const std::string& script : {std::string("common.py"), name}) {
        std::ifstream file(std::string(X571M_API_SCRIPTS) + "/" + script);
        ASSERT_TRUE(file) << script;
        std::stringstream text;
        text << file.rdbuf();
        ScriptTestRun(text.str());
    }
}

// Takes the script's file name as its parameter, so each script is a test of its own with a fresh
// fixture, and a failure names the script.
class ApiScript : public ScriptTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ApiScript, RunsWithoutAnUncaughtError) { RunApiScript(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Scripts, ApiScript, ::testing::Values("value_types.py", "catalogue.py", "older_network.py", "modbus_network.py"));

// Looks at Python objects from the C++ side: Run defines a class derived from a wrapped interface,
// Native makes one and returns it as that interface, and PythonErrorOf turns an exception raised
// by a virtual call into text to compare.
class ApiFromTheProgram : public ScriptTest {
protected:
    void SetUp() override {
        LoadDemoCatalogue();
        // The export functions are looked up by name and must run before the import line.
        // InstrPar, for example, becomes Export_x571mInstrParIfNotYet, which provides
        // _x571mInstrPar.
        Run("for name in ('Instr', 'InstrPar', 'ModbusPar', 'RTType', 'Types'):\n"
            "    getattr(x571m.OnDemand, 'Export_x571m' + name + 'IfNotYet')()\n"
            "import _x571mInstr, _x571mInstrPar, _x571mModbusPar\n");
    }

    // The object a script made, as the program's code sees it.
    template <class Interface>
    static const Interface& Native(const char* expression) {
        // Evaluating and extracting touch Python objects, so the interpreter lock is held. It is
        // released on return, and the tests call the interface without holding it, as the
        // program's own code would.
        const GILGuard guard;
        // The expression usually makes a temporary that nothing else owns. keep_ holds it, so the
        // returned reference stays valid until the next call of Native or TearDown replaces keep_.
        keep_ = bp::eval(expression, MainNamespace());
        return bp::extract<const Interface&>(keep_)();
    }
    // Returns the text of the Python error that the call raised, or an empty string when it raised
    // none, so comparing with L"" tells the two apart. Other C++ exceptions pass through to the
    // test framework.
    template <class Call>
    static std::wstring PythonErrorOf(Call call) {
        try {
            call();
        } catch (const bp::error_already_set&) {
            // The lock is taken again because reading the pending Python error needs it, and the
            // failed call no longer holds one for this thread.
            const GILGuard guard;
            return ExtractException();
        }
        return L"";
    }

    // Static because Native is static; one slot is shared by all tests of the fixture, so only the
    // latest object is kept alive.
    static inline bp::object keep_;

    // Drops the last object while the interpreter lock is held, since releasing a reference may
    // run Python code.
    void TearDown() override {
        const GILGuard guard;
        keep_ = bp::object();
    }
};

// The same missing method is called from Python and from C++: both must end in a Python error
// rather than in a call of a pure virtual function.
TEST_F(ApiFromTheProgram, AModelWithOnlyItsCodeAnswersItsCodeAndRaisesForTheRest) {
    Run("class OnlyCode(_x571mInstr.Instr):\n"
        "    def Code(self): return 'PY1'\n"
        "try:\n"
        "    OnlyCode().GetIP()\n"
        "    raisedInPython = False\n"
        "except Exception:\n"
        "    raisedInPython = True\n");
    EXPECT_TRUE(Eval<bool>("raisedInPython"));
    const Instr& model = Native<Instr>("OnlyCode()");
    EXPECT_EQ(model.Code(), L"PY1");
    EXPECT_NE(PythonErrorOf([&] { model.GetIP(); }), L"");
}

TEST_F(ApiFromTheProgram, AParameterWrittenInPythonShowsItsFourTexts) {
    Run("class Texts(_x571mInstrPar.InstrParPure):\n"
        "    def ParID(self): return 'id'\n"
        "    def StText(self): return 'status'\n"
        "    def DlgText(self): return 'dialog'\n"
        "    def UserText(self): return 'user'\n"
        "    def IsRead(self): return 1\n");
    const InstrParPure& par = Native<InstrParPure>("Texts()");
    EXPECT_EQ(par.ParID(), L"id");
    EXPECT_EQ(par.StText(), L"status");
    EXPECT_EQ(par.DlgText(), L"dialog");
    EXPECT_EQ(par.UserText(), L"user");
    // The script returned the number 1, not True; the program's side must still read it as set.
    // IsSet is not defined in the class, so the next call has to raise.
    EXPECT_TRUE(par.IsRead());
    EXPECT_NE(PythonErrorOf([&] { par.IsSet(); }), L"");
}

TEST_F(ApiFromTheProgram, AModbusParameterWithoutIsNetAddRaisesAtTheProgramsCall) {
    Run("class Register(_x571mModbusPar.MbpPure):\n"
        "    def Address(self): return 40\n"
        "    def IsRO(self): return False\n"
        "    def IsBit(self): return False\n");
    const MbpPure& par = Native<MbpPure>("Register()");
    EXPECT_EQ(par.Address(), 40);
    // The kind follows from IsRO and IsBit alone: neither read-only nor a bit gives mbpHldR.
    // IsNetAdd would raise, so this line also shows that MbpT gets by without it.
    EXPECT_EQ(MbpT(par), mbpHldR);
    EXPECT_NE(PythonErrorOf([&] { par.IsNetAdd(); }), L"");
}

TEST_F(ApiFromTheProgram, AResultOfTheWrongTypeOrANewlyMadeReferenceIsAPythonError) {
    Run("import _x571mRTType\n"
        "class Odd(_x571mInstrPar.InstrParPure):\n"
        "    def ParMult(self): return 'seven'\n"
        "    def RTTPure(self): return _x571mRTType.RTTypePure()\n");
    const InstrParPure& par = Native<InstrParPure>("Odd()");
    // The text 'seven' cannot be converted to the number that ParMult returns, and the failed
    // conversion must surface as a Python error.
    EXPECT_NE(PythonErrorOf([&] { par.ParMult(); }), L"");
    // RTTPure returns a reference, but the script's new object has no other owner and would die as
    // the call returns. Boost.Python detects this and raises an error that speaks of a dangling
    // reference; an empty text would fail here too.
    EXPECT_NE(PythonErrorOf([&] { par.RTTPure(); }).find(L"dangling"), std::wstring::npos);
}

TEST_F(ApiFromTheProgram, ACatalogueModelReachesScriptsWithItsParameters) {
    const Instr& model = GetInstr(InstrTable().front());
    {
        const GILGuard guard;
        // bp::ptr wraps the address without copying or owning, so the script works on the
        // catalogue's own model and the comparisons below are of one object seen from two sides.
        MainNamespace()["model"] = bp::ptr(const_cast<Instr*>(&model));
    }
    EXPECT_EQ(Eval<std::wstring>("model.Code()"), model.Code());
    EXPECT_EQ(Eval<unsigned>("len(model.GetIP())"), model.GetIP().size());
    EXPECT_EQ(Eval<unsigned>("_x571mInstr.Size(model.GetIP())"), Size(model.GetIP()));
    EXPECT_EQ(Eval<std::wstring>("model.GetIP()[0].ParID()"), model.GetIP()[0]->ParID());
    EXPECT_EQ(Eval<unsigned>("len(_x571mInstr.ToVUC(model.GetIP(), _x571mInstr.NewValue(model.GetIP())))"),
              Size(model.GetIP()));
    // A round trip: the values are packed, unpacked into the same values and packed again, and
    // both packings must agree. The last line checks that iterating over the parameters and
    // indexing them give the same order.
    Run("values = _x571mInstr.NewValue(model.GetIP())\n"
        "packed = _x571mInstr.ToVUC(model.GetIP(), values)\n"
        "_x571mInstr.VUC2IP(model.GetIP(), values, packed)\n"
        "assert list(_x571mInstr.ToVUC(model.GetIP(), values)) == list(packed)\n"
        "assert [p.ParID() for p in model.GetIP()] == [model.GetIP()[i].ParID() for i in range(len(model.GetIP()))]\n");
    const GILGuard guard;
    // Replaces the borrowed pointer with None, so that no later script in this namespace can reach
    // the model through it.
    MainNamespace()["model"] = bp::object();
}

// Gives scripts an open document. They receive it as the number doc_number and turn it back into a
// handle with PtrToDviDocIStd. Members are destroyed in reverse order, so the document goes before
// the window loop and the prompts it may still use.
class ApiDocument : public ScriptTest {
protected:
    ApiDocument() {
        LoadDemoCatalogue();
        doc_.Open();
        Run("doc_number = " + std::to_string(DviDocToPtr(&doc_)) + "\n");
    }

    FakePrompts prompts_;
    WindowLoop window_;
    HeadlessDoc doc_;
};

TEST_F(ApiDocument, ScriptsReachTheOpenDocumentAndNothingOnceItClosed) {
    // Prepares the answer to the password dialog that document.py brings up; the count after the
    // run shows that it was asked exactly once.
    prompts_.typedPassword = L"secret";
    RunApiScript("document.py");
    EXPECT_EQ(prompts_.passwordDialogs, 1);

    // The action queued by the script runs on the executor, and what it hands
    // over runs on the window thread when the window serves the posts.
    ASSERT_TRUE(window_.RunUntil(doc_.IStd(), [] { return Eval<bool>("len(arrived) == 1"); }, std::chrono::seconds(30)))
        << WStrToStr(Errors());
    EXPECT_TRUE(Eval<bool>("ran[0] != threading.get_ident()"));
    EXPECT_TRUE(Eval<bool>("arrived == [threading.get_ident()]"));

    EXPECT_FALSE(Eval<bool>("doc.SerialThreadMustShutDown(True)"));
    EXPECT_TRUE(Eval<bool>("doc.SerialThreadMustShutDown()"));
    // The handles doc, options and net were made by the script while the document was open. After
    // the close each must raise with the given text instead of reaching into the closed document.
    doc_.Close();
    Run("raises('no longer open', doc.IsModif)\n"
        "raises('no longer open', options.NetO)\n"
        "raises('no longer open', net.size)\n");
}

// Misuse raises and changes nothing; every handle of a document that closed
// raises, and none writes into the document's memory (the address sanitizer
// tree runs this suite) or into the document opened after it.
TEST_F(ApiDocument, WhatAScriptGetsWrongRaisesAndChangesNothing) {
    RunApiScript("misuse.py");
    // The same HeadlessDoc is closed and opened again, so the handles left by misuse.py now face a
    // second document in the same object, and closed_document.py can show that they do not reach
    // it.
    doc_.Close();
    doc_.Open();
    RunApiScript("closed_document.py");
    {
        // Suspension lasts as long as the returned object lives. The request must be seen inside
        // the block and be gone after it, which would fail if a script had left a suspension of
        // its own behind.
        const auto suspension = doc_.IStd().GetExSafeSusp();
        EXPECT_TRUE(doc_.IStd().AllThreadsMustSuspend());
    }
    EXPECT_FALSE(doc_.IStd().AllThreadsMustSuspend());
    // The reopened document must still have an empty network: nothing written through an old
    // handle arrived here.
    EXPECT_EQ(doc_.IStd().PINOC()->PIN().size(), 0u);
}

// A save walks the network node by node and walks again when a script
// changed it meanwhile, so what a script only reads must not count as a
// change (a reading script would make every save copy the plant under one
// hold), and whatever may change the network must.
TEST_F(ApiDocument, OnlyWhatMayChangeTheNetworkCountsAsAScriptsChange) {
    // Builds the network the cases work on, with instruments at 3, 7 and 9 and a module 1 under 7.
    // This happens before the first count is taken, so these insertions do not disturb the cases.
    Run("for name in ('DviDocIStd', 'InstrNetOptions', 'InstrNet', 'InstrNode', 'InsMBNet', 'InsMBNode'):\n"
        "    getattr(x571m.OnDemand, 'Export_x571m' + name + 'IfNotYet')()\n"
        "import _x571mDviDocIStd as DD, _x571mInstrNode as D, _x571mInsMBNet as S\n"
        "model, mb_model = '" + WStrToStr(InstrTable().front()) + "', '" + WStrToStr(InsMBTable().front()) + "'\n"
        "doc = DD.PtrToDviDocIStd(doc_number)\n"
        "opts = doc.PINO()\n"
        "net = opts.NCPIN()\n"
        "for address in (3, 7, 9):\n"
        "    net.InsertNew(address, D.Node(model))\n"
        "S.InsertNew(net, 7, 1, mb_model)\n");
    struct Case {
        const char* statement;
        bool changes;
    };
    const InstrNetOpt& network = *doc_.IStd().PINO();
    // The cases share one network and depend on their order: 9 is read first, erased near the end
    // and then inserted again at the freed address. Assigning link_ its own value counts as a
    // change as well, because writing is what is counted, not whether the value differs.
    for (const Case& c : {Case{"net.size(), net.IsPresent(3), net.GetPresent(9)", false},
                          {"[e.first for e in (net.begin(), net.next(net.begin()))]", false},
                          {"net.GetPresent(3).NOpt().xr_, net.GetPresent(3).NSt().link_", false},
                          {"net.GetPresent(3).IsValidRead(), net.GetPresent(3).IsValidSet()", false},
                          {"S.NetAddSadList(net), S.GetPresent(net, 7, 1).NOpt().act_", false},
                          {"opts.NetO().intNetAlarm_, opts.NetS()", false},
                          {"net.GetPresent(3).NOpt().xr_ = True", true},
                          {"S.GetPresent(net, 7, 1).NSt().link_ = S.GetPresent(net, 7, 1).NSt().link_", true},
                          {"opts.NetO(opts.NetO())", true},
                          {"net.EraseIfPresent(9)", true},
                          {"net.InsertNew(9, net.GetPresent(3))", true}}) {
        SCOPED_TRACE(c.statement);
        // Only a difference from this count matters, not its size, so a statement may count more
        // than once.
        const unsigned long before = network.ScriptChanges();
        Run(std::string(c.statement) + "\n");
        EXPECT_EQ(network.ScriptChanges() != before, c.changes);
    }
}

// The scripting guide's first script, as an operator would save it beside a
// document of the demo plant and run it with the Python GUI command.
TEST_F(ApiDocument, TheGuidesFirstScriptListsTheInstruments) {
    const std::string guide = ReadFile(std::filesystem::path(X571M_SOURCE_DIR) / "docs" / "scripting-guide.md");
    const size_t start = guide.find("```python\n");
    ASSERT_NE(start, std::string::npos);
    // Skips the opening fence, which is ten characters with its line end: a fence found at 100
    // puts the code at 110. The code then runs up to the next fence.
    const size_t code = start + std::string("```python\n").size();
    WriteFile("plant/hooks/events/OnShowPyGUIAnte.py", guide.substr(code, guide.find("```", code) - code));
    const std::unique_ptr<InstrNet> plant = DemoPlant();
    for (int add : {3, 7, 9}) doc_.IStd().PINO()->NCPIN().InsertNew(add, plant->GetPresent(add));

    Python::OnShowPyGUI({&doc_.IStd(), Utf8ToWide((folder_ / "plant").string())});
    EXPECT_EQ(Errors(), L"");
    // Nothing has polled these nodes, so each line ends in the text for a link still to be
    // checked. The number after the slash is 0 for the instrument itself and the module's address
    // otherwise.
    const std::wstring link = LinkText(Node::to_check);
    EXPECT_EQ(Utf8ToWide(ReadFile(folder_ / "plant" / "instruments.txt")),
              L"3/0 Cold room 1: " + link + L"\n7/0 Cold room 2: " + link + L"\n7/1 Evaporator: " +
                  LinkText(MBNd::m_to_check) + L"\n7/5 Meter: " + LinkText(MBNd::m_to_check) + L"\n9/0 Machine room: " +
                  link + L"\n");
}

}  // namespace
}  // namespace Dravenco::Testing
