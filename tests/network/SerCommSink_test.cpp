/*
 * Checks where the texts of a serial transfer go once they reach the shared sink. Calling
 * SerCommSink with true binds it to a document's options and a hand-over function, or unbinds it
 * with null pointers; calling it with false just returns it as it stands. A text passed to Act is
 * dropped when troubleshooting is off or nothing is bound. Otherwise it waits in the hand-over
 * queue, and running the queue logs it, appends it to the document and posts a signal.
 */
#include "network/SerCommSink.h"

#include <gtest/gtest.h>

#include "core/Utf8WStreamBuf.h"
#include "tests/network/FakeNetDoc.h"
#include "tests/support/TempFolderTest.h"

namespace Dravenco {
namespace {

using SerComm::Act;
using Testing::FakeNetDoc;

class SerCommSinkTest : public Testing::TempFolderTest {
protected:
    // The sink outlives the test, so it is unbound here; otherwise it would go on pointing at a
    // document that no longer exists.
    ~SerCommSinkTest() override { SerCommSink(nullptr, nullptr, true); }

    std::wstring SerCommLog() const {
        // Text may still sit in the stream's buffer, so it is flushed before the file is read.
        SerCommLogStream << std::flush;
        return Utf8ToWide(ReadFile(folder_ / "DV_Ser_Comm_Log_W.txt"));
    }
};

TEST_F(SerCommSinkTest, WithTroubleshootingOffTransferTextsGoNowhere) {
    FakeNetDoc doc;
    const D2TFun_Fun_wrap handOver = doc.D2T();
    // The sink is fully bound here, so the switch alone is what keeps the text away.
    auto& sink = SerCommSink(doc.PINO(), &handOver, true);
    Act(&sink, SerComm::atErr, L" COM1 open failed\n");
    EXPECT_TRUE(doc.handedOver_.empty());
    EXPECT_TRUE(doc.pushed_.empty());
    EXPECT_TRUE(doc.posted_.empty());
    EXPECT_EQ(SerCommLog(), L"");
}

TEST_F(SerCommSinkTest, WithTroubleshootingOnEachTextIsLoggedAppendedAndAnnouncedOnce) {
    // Five lines: the switch's line takes two (it begins with a line end), the
    // first two texts three more, so the third drops the oldest.
    FakeNetDoc doc(5);
    TroubleshootSCommSet(*doc.PINO(), true);
    // Switching on appended a line of its own, which is not one of the texts compared below.
    doc.pushed_.clear();
    {
        // The sink keeps its own copy of the hand-over function.
        const D2TFun_Fun_wrap handOver = doc.D2T();
        SerCommSink(doc.PINO(), &handOver, true);
    }
    const std::wstring texts[] = {L" going to send\n", L" got\n :0A1800\n", L" done\n"};
    for (const auto& text : texts) Act(&SerCommSink(nullptr, nullptr, false), SerComm::atDetail, text);
    EXPECT_TRUE(doc.pushed_.empty()) << "the window thread's part waits for the window thread";
    ASSERT_EQ(doc.handedOver_.size(), 3u);
    // Taken after the three texts were sent but before the queue runs. The later comparison with
    // this state plus the three texts shows that the log is written by the queued part, in the
    // order of sending.
    const std::wstring before = SerCommLog();

    doc.RunHandedOver();
    EXPECT_EQ(doc.pushed_, std::vector<std::wstring>(std::begin(texts), std::end(texts)));
    EXPECT_EQ(SerCommLog(), before + texts[0] + texts[1] + texts[2]);
    // The document holds five lines: two from the switch, one and two from the first texts. The
    // third text would make six, so its signal reports a dropped line in place of a plain new one.
    const std::vector<std::pair<int, DocSignal>> expected{{0, dsSrLogLine}, {0, dsSrLogLine}, {0, dsSrLogDropped}};
    EXPECT_EQ(doc.posted_, expected);
}

TEST_F(SerCommSinkTest, UnboundItDropsTexts) {
    FakeNetDoc doc;
    TroubleshootSCommSet(*doc.PINO(), true);
    // Troubleshooting stays on, so nothing but the missing binding can stop the text.
    SerCommSink(nullptr, nullptr, true);
    Act(&SerCommSink(nullptr, nullptr, false), SerComm::atMsg, L" text\n");
    EXPECT_TRUE(doc.handedOver_.empty());
}

}  // namespace
}  // namespace Dravenco
