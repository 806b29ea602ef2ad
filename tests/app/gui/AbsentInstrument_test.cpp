// An instrument window opens only for an instrument that is there, whoever
// asks for it: the program's own opening functions and a script's
// InstrProgram and InsMBProgram, with the program's frames installed.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/FrameCreation.h"
#include "app/PrgDocView.h"
#include "core/TextConvert.h"
#include "document/DocPointers.h"
#include "document/DviDocIStd.h"
#include "editors/IWFrm.h"
#include "editors/IXFrm.h"
#include "network/InstrNetOpt.h"
#include "network/InstrPrograms.h"
#include "tests/app/gui/ScreenPicture.h"
#include "tests/app/gui/ShellFixture.h"
#include "tests/scripting/ScriptTest.h"
#include "tests/support/DemoPlant.h"

namespace Dravenco::Testing {
namespace {

class AbsentInstrument : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_NE(OpenDocumentFile(PlantFile("plant.dvid")), nullptr);
        Settle();
        // Node 7 with its Modbus instruments 1 and 5.
        IStd().PINO()->NCPIN().InsertNew(7, DemoPlant()->GetPresent(7));
        ScriptTestRun("for name in ('DviDocIStd', 'InstrNetOptions', 'InstrNet', 'InstrNode', 'InsMBNet', 'InsMBNode'):\n"
                      "    getattr(x571m.OnDemand, 'Export_x571m' + name + 'IfNotYet')()\n"
                      "import _x571mDviDocIStd as DD, _x571mInstrNode as D, _x571mInsMBNet as S, _x571mInsMBNode as M\n"
                      "doc = DD.PtrToDviDocIStd(" + std::to_string(DviDocToPtr(Document())) + ")\n"
                      "net = doc.PINO().NCPIN()\n");
    }
    void TearDown() override {
        ScriptTestRun("doc = net = None\n");
        ShellFixture::TearDown();
    }

    DviDocIStd& IStd() { return Document()->IStd(); }
    int ProgramViews() {
        int views = 0;
        for (wxView* view : Document()->GetViewsVector()) views += dynamic_cast<PrgDocView*>(view) != nullptr;
        return views;
    }
    template <class Open>
    static std::string Refusal(Open open) {
        try {
            open();
        } catch (const std::exception& error) {
            return error.what();
        }
        return "opened";
    }

    InstrumentWindowsInstalled windows_;
};

TEST_F(AbsentInstrument, NoWindowOpensAndThePresentOnesStillDo) {
    const std::string absent = "Not present address in MAP::GetPresent";
    EXPECT_EQ(Refusal([&] { OpenIXFrm(IStd(), 7, 9, false); }), absent);  // no instrument 9 below node 7
    EXPECT_EQ(Refusal([&] { OpenIXFrm(IStd(), 8, 1, true); }), absent);   // no node 8
    EXPECT_EQ(Refusal([&] { OpenIWFrm(IStd(), 8, false); }), absent);
    ScriptTestRun("def refused(call, *args):\n"
                  "    try:\n"
                  "        call(*args)\n"
                  "    except Exception as error:\n"
                  "        return str(error)\n"
                  "    return 'opened'\n"
                  "modbus_refused = refused(M.MBNd().InsMBProgram, doc, 7, 9, True)\n"
                  "older_refused = refused(D.Node('" + WStrToStr(IStd().PINOC()->PIN().GetPresent(7).NodeInstr().Code()) +
                  "').InstrProgram, doc, 8, True)\n");
    {
        const Python::GILGuard guard;
        EXPECT_EQ(bp::extract<std::string>(Python::MainNamespace()["modbus_refused"])(), absent);
        EXPECT_EQ(bp::extract<std::string>(Python::MainNamespace()["older_refused"])(), absent);
    }
    Settle();
    EXPECT_EQ(ProgramViews(), 0);

    // The program goes on: the instruments that are there open as before.
    ScriptTestRun("S.GetPresent(net, 7, 1).InsMBProgram(doc, 7, 1, False)\n"
                  "net.GetPresent(7).InstrProgram(doc, 7, False)\n");
    Settle();
    EXPECT_EQ(ProgramViews(), 2);
    KeepScreenshot(*frame_, "absent-instrument-refused-present-opened");
}

}  // namespace
}  // namespace Dravenco::Testing
