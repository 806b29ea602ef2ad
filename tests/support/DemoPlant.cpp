/*
 * Gives tests a loaded catalogue, a small network built from it, and parameter bytes to fill its
 * nodes with. The network's models are named by catalogue code, so DemoPlant loads the catalogue
 * before it creates a node.
 */
#include "tests/support/DemoPlant.h"

#include <gtest/gtest.h>

#include "catalogue/InstrParCodec.h"
#include "catalogue/LoadXMLResources.h"
#include "core/Utf8WStreamBuf.h"
#include "tests/support/TempFolder.h"

namespace Dravenco::Testing {

void LoadDemoCatalogue() {
    // The static keeps the loader's message, so after a failed load each later call fails with the
    // same text without loading again.
    static const std::wstring failure = [] {
        TempFolder logs;  // the loader's log lines stay out of the developer's logs
        return LoadXMLResourcesCatch(Utf8ToWide(X571M_SOURCE_DIR), false);
    }();
    ASSERT_EQ(failure, L"") << "the demo catalogue in XML/ did not load";
}

std::unique_ptr<InstrNet> DemoPlant() {
    LoadDemoCatalogue();
    auto plant = std::make_unique<InstrNet>();
    plant->InsertNew(3, Named<Node>(L"KC10", L"Cold room 1"));
    Node room2 = Named<Node>(L"KC20", L"Cold room 2");
    room2.SubMBNet().InsertNew(1, Named<MBNd>(L"XC1", L"Evaporator"));
    room2.SubMBNet().InsertNew(5, Named<MBNd>(L"XM1", L"Meter"));
    plant->InsertNew(7, room2);
    plant->InsertNew(9, Named<Node>(L"KM30", L"Machine room"));
    return plant;
}

VUC NodeBytes(const InstrPars& pars, int seed) {
    VUC pattern(Size(pars));
    // The mask keeps each byte within 0 to 63. With seed 5, byte 2 is 2 * 37 + 5 = 79, which
    // becomes 15.
    for (size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<unsigned char>((i * 37 + seed) & 0x3F);
    InstrParValues values = NewValue(pars);
    FromVUC(pars, values, pattern);
    return ToVUC(pars, values);
}

}  // namespace Dravenco::Testing
