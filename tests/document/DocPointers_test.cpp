/*
 * Follows one document through its open and closed states to check that its address, handed out as
 * a 64-bit number, converts back only while that document is open, and that a refused number
 * throws and leaves a line in the error log.
 */
#include "document/DocPointers.h"

#include <gtest/gtest.h>

#include "document/HeadlessDoc.h"
#include "tests/support/TempFolderTest.h"

namespace Dravenco {
namespace {

class DocPointersTest : public Testing::TempFolderTest {};

TEST_F(DocPointersTest, OnlyTheOpenDocumentsNumberConvertsBack) {
    HeadlessDoc doc;
    doc.Open();
    const uint64_t value = DviDocToPtr(&doc);
    EXPECT_EQ(value, reinterpret_cast<uintptr_t>(&doc)) << "the whole 64-bit address";
    EXPECT_EQ(PtrToDviDoc(value), &doc);
    EXPECT_EQ(PtrToDviDocIStd(value), &doc.IStd());
    EXPECT_EQ(DviDocIStdOf(&doc), &doc.IStd());

    HeadlessDoc other;  // never opened
    // The last number differs from the good one in bit 63 alone, so a conversion that dropped the
    // high bits would accept it.
    for (uint64_t bad : {uint64_t{0}, value + 8, DviDocToPtr(&other), value | (uint64_t{1} << 63)})
        EXPECT_THROW(PtrToDviDoc(bad), std::runtime_error) << bad;
    EXPECT_THROW(DviDocIStdOf(&other), std::runtime_error);

    doc.Close();
    EXPECT_THROW(PtrToDviDoc(value), std::runtime_error) << "a closed document's number is stale";
    EXPECT_NE(temp_.ErrorLog().find(L"Assertion failed: Bad conversion in PtrToDviDoc!"), std::wstring::npos);
}

}  // namespace
}  // namespace Dravenco
