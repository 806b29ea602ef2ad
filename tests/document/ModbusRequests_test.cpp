// A Modbus request of an instrument window that fails with an error on the
// executor: the window hears that it failed (its pane says so) and the error
// log says why, instead of the window waiting for an answer that never comes.
#include <gtest/gtest.h>

#include <mutex>
#include <utility>
#include <vector>

#include <boost/signals2/connection.hpp>

#include "core/LogStreams.h"
#include "document/DviDocIStd.h"
#include "document/HeadlessDoc.h"
#include "document/MBRequests.h"
#include "network/InstrNet.h"
#include "network/InstrNetOpt.h"
#include "network/MBNd.h"
#include "network/NetAddressLists.h"
#include "tests/document/WindowLoop.h"
#include "tests/support/DemoPlant.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempFolderTest.h"

namespace Dravenco {
namespace {

class ModbusRequestsTest : public Testing::TempFolderTest {
protected:
    ModbusRequestsTest() {
        Testing::LoadDemoCatalogue();
        PointLogStreamsAtFolder(folder_);
        doc_.Open();
        InstrNetOpt& network = *doc_.IStd().PINO();
        const std::lock_guard lock(network.NetLock());
        network.NCPIN().InsertNew(7, Testing::DemoPlant()->GetPresent(7));
    }

    Testing::ScopedVariable noLine_{"X571M_SERIAL_PORT", "/dev/nonexistent"};
    Testing::WindowLoop window_;
    HeadlessDoc doc_{temp_.Wide("plant.dvid")};
};

TEST_F(ModbusRequestsTest, ASendThatFailsWithAnErrorIsReportedAsNotSent) {
    std::vector<std::pair<int, DocSignal>> heard;
    const boost::signals2::scoped_connection listening =
        doc_.IStd().Connect({[&](int adS, DocSignal signal) { heard.emplace_back(adS, signal); }}).conn_;
    // A parameter without a value: the sequence refuses to pack it.
    InstrNetOpt& network = *doc_.IStd().PINO();
    const InsMBPars pars = [&] {
        const std::lock_guard lock(network.NetLock());
        return InsMBPars{GetPresent(network.NCPIN(), 7, 1).NodeInsMB().GetIP().at(0)};
    }();
    RequestSend(&doc_.IStd(), 7, 1, pars, {}, {});
    ASSERT_TRUE(window_.RunUntil(doc_.IStd(), [&] { return !heard.empty(); }));
    EXPECT_EQ(heard, (std::vector<std::pair<int, DocSignal>>{{AdSFromAddSad(7, 1), dsMbTyKo}}));
    const std::wstring log = temp_.ErrorLog();
    EXPECT_NE(log.find(L"Error in the Modbus request to 7/1: DoZ: 0 values for 1 parameters"), std::wstring::npos) << WideToUtf8(log);
}

}  // namespace
}  // namespace Dravenco
