// The open document as the exports see it: its folder and its dates in the
// graph's format on one line as they are now, one state of its network, its
// message boxes.
#include <gtest/gtest.h>

#include "document/DviDocF.h"
#include "document/DviDocIStd.h"
#include "document/HeadlessDoc.h"
#include "network/InstrNetOpt.h"
#include "tests/support/DemoPlant.h"
#include "tests/support/FakePrompts.h"
#include "tests/support/ScopedTimeZone.h"
#include "views/DocumentForExport.h"

namespace Dravenco {
namespace {

using namespace Testing;

TEST(DocumentForExport, ReadsTheOpenDocumentAtEachCallAndItsNetworkOnce) {
    const ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    HeadlessDoc shell(L"/plants/north/cold.dvid");
    shell.Open();
    DviDocIStd& document = shell.IStd();
    const DocumentForExport exported(document);

    EXPECT_EQ(exported.DocFolder(), L"/plants/north");

    constexpr time_t moment = 1458036245;  // 2016-03-15 11:04:05 in Rome
    EXPECT_EQ(exported.DocDateText(moment), L"2016-03-15 11:04:05");
    document.RDviDocF().GetPIGph().gO.dteFmt_ = CStringText{L"%d/%m\n%H:%M\r"};
    EXPECT_EQ(exported.DocDateText(moment), L"15/03 11:04 ");

    // The network as it was at the first call, a copy: what a script changes
    // while an export runs does not reach the export.
    document.PINO()->NCPIN().InsertNew(3, DemoPlant()->GetPresent(3));
    EXPECT_TRUE(exported.Network().IsPresent(3));
    EXPECT_NE(&exported.Network(), &document.PINOC()->PIN());
    document.PINO()->NCPIN().ErasePresent(3);
    EXPECT_TRUE(exported.Network().IsPresent(3));
}

TEST(DocumentForExport, ErrorsShowWithTheStopSign) {
    HeadlessDoc shell;
    shell.Open();
    const DocumentForExport exported(shell.IStd());
    FakePrompts prompts;
    exported.MessageBox(L"The workbook cannot be read", L"Error", ExportDocument::errorBoxFlags);
    exported.MessageBox(L"Written", L"", 0);
    ASSERT_EQ(prompts.boxes.size(), 2u);
    EXPECT_EQ(prompts.boxes[0].text, L"The workbook cannot be read");
    EXPECT_EQ(prompts.boxes[0].caption, L"Error");
    EXPECT_EQ(prompts.boxes[0].icon, BoxIcon::stop);
    EXPECT_EQ(prompts.boxes[1].icon, BoxIcon::none);
}

}  // namespace
}  // namespace Dravenco
