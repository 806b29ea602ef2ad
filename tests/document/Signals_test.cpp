/*
 * Posts signals on an open headless document and checks who hears them, in what order and with
 * which address. The tests post through the document, either directly or by way of the free
 * posting functions. A signal goes first to the installed hook, which decides whether the default
 * step delivers it to the connected slots.
 */
#include <gtest/gtest.h>

#include <boost/signals2/connection.hpp>

#include "document/DocSignalHook.h"
#include "document/DviDocIStd.h"
#include "document/HeadlessDoc.h"
#include "tests/support/TempFolderTest.h"

namespace Dravenco {
namespace {

using Received = std::vector<std::tuple<char, int, DocSignal>>;

class SignalsTest : public Testing::TempFolderTest {
protected:
    SignalsTest() { doc_.Open(); }
    // The hook outlives a test and may capture its locals, so it is cleared before doc_, a member,
    // is destroyed.
    ~SignalsTest() override { SetPostSignalHook({}); }

    HeadlessDoc doc_{L"/plants/north/plant.dvid"};
};

TEST_F(SignalsTest, APostedSignalReachesEverySubscriberInConnectionOrder) {
    Received received;
    auto subscriber = [&received](char who) {
        return ConnFun{[&received, who](int adS, DocSignal s) { received.emplace_back(who, adS, s); }};
    };
    // Declared after the vector that the slots write to, so they disconnect before it goes away.
    boost::signals2::scoped_connection a = doc_.IStd().Connect(subscriber('a')).conn_;
    boost::signals2::scoped_connection b = doc_.IStd().Connect(subscriber('b')).conn_;
    PostSignalSub(doc_.IStd(), 5, 3, dsMbRxOk);
    PostSignalAt(doc_.IStd(), 0, dsLanguage);
    // The sub address sits above the low byte: 5 + 3 * 256 = 773.
    EXPECT_EQ(received, (Received{{'a', 773, dsMbRxOk}, {'b', 773, dsMbRxOk}, {'a', 0, dsLanguage}, {'b', 0, dsLanguage}}));

    a.disconnect();
    received.clear();
    doc_.IStd().PostSignal(9, dsRxKo);
    EXPECT_EQ(received, (Received{{'b', 9, dsRxKo}}));
}

TEST_F(SignalsTest, EverySignalPassesThroughTheHookWithItsAddressTakenApart) {
    std::vector<PostSignalDoArgs> seen;
    SetPostSignalHook([&seen](const PostSignalDoArgs& args) {
        seen.push_back(args);
        // This call delivers the signal; the slots hear nothing without it.
        PostSignalDo(args.doc_, args.adS_, args.sig_);
    });
    Received received;
    boost::signals2::scoped_connection c =
        doc_.IStd().Connect({[&](int adS, DocSignal s) { received.emplace_back('c', adS, s); }}).conn_;
    doc_.IStd().PostSignal(AdSFromAddSad(12, 4), dsMbRxOk);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].doc_, &doc_.IStd());
    // 12 + 4 * 256 = 1036, which the hook's arguments also give split into 12 and 4.
    EXPECT_EQ(seen[0].adS_, 1036);
    EXPECT_EQ(seen[0].add_, 12);
    EXPECT_EQ(seen[0].sad_, 4);
    EXPECT_EQ(seen[0].sig_, dsMbRxOk);
    EXPECT_EQ(seen[0].path_, L"/plants/north");
    EXPECT_EQ(received.size(), 1u);

    // A hook that skips the default step: the hook still runs, no slot hears of it.
    SetPostSignalHook([&seen](const PostSignalDoArgs& args) { seen.push_back(args); });
    doc_.IStd().PostSignal(0, dsSavedAs);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(received.size(), 1u);
}

TEST_F(SignalsTest, ACheckingSubscriberRefusesAnAddressOutsideAByte) {
    boost::signals2::scoped_connection c =
        doc_.IStd().Connect({[](int adS, DocSignal) { CheckSignalAddress(adS); }}).conn_;
    // 773 splits into 5 and 3, both within a byte, while -1 does not. The exception leaves through
    // PostSignal to the poster.
    EXPECT_NO_THROW(doc_.IStd().PostSignal(773, dsMbRxOk));
    EXPECT_THROW(doc_.IStd().PostSignal(-1, dsRxOk), std::runtime_error);
    EXPECT_NE(temp_.ErrorLog().find(L"Assertion failed: Address out of range"), std::wstring::npos);
}

}  // namespace
}  // namespace Dravenco
