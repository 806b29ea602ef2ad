// What a script opens in the program: the global options dialog of the open
// document, edited on the screen, and the spreadsheet pickers.
#include <string>

#include <wx/dialog.h>

#include "app/ScriptDialogs.h"
#include "document/DocPointers.h"
#include "document/DviDocIStd.h"
#include "network/InstrNetOpt.h"
#include "scripting/ScriptWindows.h"
#include "tests/app/gui/ShellFixture.h"
#include "tests/editors/OptionDialogsFixture.h"
#include "tests/scripting/ScriptTest.h"
#include "tests/support/Screenshot.h"

namespace Dravenco::Testing {
namespace {

enum { kOk = 1, kCancel = 2, kBlackout = 1211 };

// Keeps one plant document open and its address known to the script, so that what a script edits
// can be read back from C++.
class ScriptDialogs : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_NE(OpenDocumentFile(PlantFile("plant.dvid")), nullptr);
        Settle();
        ASSERT_NE(Document(), nullptr);
        InstallScriptDialogs();
        // The document must already be open, because its address is written into the script text
        // as a number, which PtrToDviDocIStd turns back into the object bound to `doc`.
        ScriptTestRun("x571m.OnDemand.Export_x571mDviDocIStdIfNotYet()\n"
                      "x571m.OnDemand.Export_x571mInstrNetOptionsIfNotYet()\n"
                      "x571m.OnDemand.Export_x571mInstrNodeIfNotYet()\n"
                      "import _x571mDviDocIStd as DD, _x571mInstrNetOptions as O, _x571mInstrNode as D\n"
                      "doc = DD.PtrToDviDocIStd(" + std::to_string(DviDocToPtr(Document())) + ")\n");
    }
    void TearDown() override {
        // The script's `doc` refers to the open document, so the name is dropped before the base
        // fixture closes that document.
        ScriptTestRun("doc = None\n");
        Python::SetScriptWindows({});
        ShellFixture::TearDown();
    }

    // The guard is declared first and so released last: the evaluated object is still created,
    // converted and dropped under the interpreter lock.
    static bool Eval(const char* expression) {
        const Python::GILGuard guard;
        return bp::extract<bool>(bp::eval(expression, Python::MainNamespace()))();
    }
    int Blackout() const { return Document()->IStd().PINOC()->NetO().intNetAlarm_.Ref(); }
};

TEST_F(ScriptDialogs, AScriptEditsTheGlobalOptionsInTheProgramsDialog) {
    // The steps for the dialog are handed over before the script line runs, since EditGlobal gives
    // its result only once the dialog has closed.
    WhileModal([&](wxDialog& dialog) {
        TypeInto(dialog, kBlackout, "600");
        SaveScreenshot(dialog, "script-global-options");
        Click(dialog, kOk);
    });
    ScriptTestRun("edited = O.EditGlobal(doc.PINO())\n");
    EXPECT_TRUE(Eval("edited"));
    EXPECT_EQ(Blackout(), 600);

    WhileModal([&](wxDialog& dialog) {
        // 5 differs from the 600 confirmed above, so a cancel that still stored the typed value
        // would show.
        TypeInto(dialog, kBlackout, "5");
        Click(dialog, kCancel);
    });
    ScriptTestRun("edited = O.EditGlobal(doc.PINO())\n");
    EXPECT_FALSE(Eval("edited"));
    EXPECT_EQ(Blackout(), 600);
}

TEST_F(ScriptDialogs, ThePickersAskThroughTheProgramsPrompts) {
    prompts_.pickedPath = L"/tmp/settings.xls";
    ScriptTestRun("assert D.PickFileNameForExcelImport() == '/tmp/settings.xls'\n");
    // The same cleared path has two outcomes: the template picker returns an empty name, the
    // import picker raises. AssertionError is not a RuntimeError, so the except clause cannot
    // swallow the test's own failure.
    prompts_.pickedPath.clear();
    ScriptTestRun("assert D.PickFileNameForExcelTemplate() == ''\n"
                  "try:\n"
                  "    D.PickFileNameForExcelImport()\n"
                  "    raise AssertionError('a cancelled import gave a name')\n"
                  "except RuntimeError as error:\n"
                  "    assert 'length of file name==0' in str(error)\n");
}

}  // namespace
}  // namespace Dravenco::Testing
