/*
 * Checks how network options and the network itself pass through Serialize for old file versions,
 * both reading and storing. Byte streams built by hand with BinWriter stand for the oldest forms,
 * and a demo plant written at version 26 serves for the round trip. A read fills NetOpt first and
 * the InstrNet after it, so the tests look at both objects and at the bytes left in the reader.
 * Refusals arrive as OldFormatRefused.
 */
#include <gtest/gtest.h>

#include <string>

#include "network/InstrNet.h"
#include "network/NetOpt.h"
#include "network/OldFormat.h"
#include "platform/binarchive/BinArchive.h"
#include "tests/support/DemoPlant.h"

namespace Dravenco {
namespace {

// The network options of the oldest files grew field by field: each form
// puts its new fields first, then the form before it.
TEST(OldFormatOptions, EachOlderFormReadsItsOwnFieldsAndThenTheNetworkIsRefused) {
    // The writers nest: o16 ends with the bytes of o15, and o17 ends with those of o16. The order
    // of the calls is the file layout, so swapping two of them would shift every field behind
    // them.
    BinWriter o15;
    o15.Bool(true);    // rxEn_
    o15.Bool(true);    // en 0
    o15.Int32(111);    // int 0
    o15.Bool(false);   // onNetAlarm_
    o15.UInt32(222);   // intNetAlarm_
    BinWriter o16;
    o16.Bool(true);    // en 1
    o16.Int32(333);    // int 1
    o16.Bool(true);    // en 2
    o16.Int32(444);    // int 2
    o16.Raw(o15.Bytes());
    BinWriter o17;
    for (int32_t address : {5, 6, 7}) o17.Int32(address);
    o17.Raw(o16.Bytes());
    const struct {
        int version;
        std::string bytes;
        bool slots12;
        bool addresses;
    } cases[] = {{15, o15.Bytes(), false, false}, {16, o16.Bytes(), true, false}, {17, o17.Bytes(), true, true},
                 {21, o17.Bytes(), true, true}};
    // Version 21 gets the same bytes as 17, so both must take the same fields. A field the form
    // lacks has to keep its default, which is why a fresh NetOpt supplies the expected value.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        NetOpt options;
        const NetOpt fresh;
        InstrNet net;
        BinReader reader(c.bytes);
        EXPECT_THROW(Serialize(options, net, reader, c.version, true), OldFormatRefused);
        // Nothing is left although the call threw: the refusal comes after the last option field,
        // and the values read up to then stay in the options.
        EXPECT_EQ(reader.Left(), 0u);
        EXPECT_TRUE(options.rxEn_.Ref());
        EXPECT_TRUE(options.periodicBroadcastEn_[0].Ref());
        EXPECT_EQ(options.periodicBroadcastInt_[0].Ref(), 111);
        EXPECT_FALSE(options.onNetAlarm_.Ref());
        EXPECT_EQ(options.intNetAlarm_.Ref(), 222);
        EXPECT_EQ(options.periodicBroadcastInt_[2].Ref(), c.slots12 ? 444 : fresh.periodicBroadcastInt_[2].Ref());
        EXPECT_EQ(options.periodicBroadcastAddr_[1].Ref(), c.addresses ? 6 : fresh.periodicBroadcastAddr_[1].Ref());
        EXPECT_EQ(net.size(), 0u);
    }
}

TEST(OldFormatOptions, APartReadToBeSkippedChangesNothing) {
    Testing::LoadDemoCatalogue();
    auto plant = Testing::DemoPlant();
    NetOpt options;
    options.intNetAlarm_ = 42;
    BinWriter writer;
    Serialize(options, *plant, writer, 26);
    NetOpt other;
    InstrNet net;
    BinReader reader(writer.Bytes());
    // With false as the last argument the bytes are consumed but not stored. The reader must still
    // end at zero, or whatever follows the part in a file would be read from the wrong place.
    Serialize(other, net, reader, 26, false);
    EXPECT_EQ(reader.Left(), 0u);
    EXPECT_EQ(other.intNetAlarm_.Ref(), NetOpt().intNetAlarm_.Ref());
    EXPECT_EQ(net.size(), 0u);
    BinReader again(writer.Bytes());
    Serialize(other, net, again, 26, true);
    EXPECT_EQ(other.intNetAlarm_.Ref(), 42);
    EXPECT_EQ(net.size(), plant->size());
    EXPECT_EQ(net.GetPresent(7).CSubMBNet().size(), 2u);
}

TEST(OldFormatOptions, StoringRefusesTheVersionsItDoesNotWrite) {
    Testing::LoadDemoCatalogue();
    auto plant = Testing::DemoPlant();
    NetOpt options;
    // Version 21 is one whose option fields can be read, yet it is refused here like 27. The empty
    // writer shows that the refusal comes before the first byte.
    for (int version : {21, 27}) {
        BinWriter writer;
        EXPECT_THROW(Serialize(options, *plant, writer, version), OldFormatRefused);
        EXPECT_TRUE(writer.Bytes().empty());
    }
    // One writer serves both refusals, for a whole sub-network and for a single instrument in it,
    // so the last check covers them together.
    BinWriter writer;
    EXPECT_THROW(Serialize(plant->GetPresent(7).SubMBNet(), writer, 25), OldFormatRefused);
    EXPECT_THROW(Serialize(plant->GetPresent(7).SubMBNet().GetPresent(1), writer, 25), OldFormatRefused);
    EXPECT_TRUE(writer.Bytes().empty());
}

}  // namespace
}  // namespace Dravenco
