/*
 * Checks the helpers that go with document signals: packing two address parts into one number and
 * taking them apart, refusing packed addresses out of range, and mapping each signal to its name
 * and status text. The tests call free functions with tables of cases and share no state.
 */
#include "core/DocSignal.h"

#include <gtest/gtest.h>

#include "core/Tokens.h"

namespace Dravenco {
namespace {

// The packed value is add + 256 * sad, so 5 and 3 give 5 + 768 = 773. Division that truncates
// towards zero takes -773 apart as -3 with remainder -5; rounding down would give -4 and 251
// instead.
TEST(DocSignalTest, PackedAddressesComeApartByTruncatingDivision) {
    struct Case {
        int add, sad, adS, addBack, sadBack;
    };
    const Case cases[] = {
        {5, 0, 5, 5, 0},
        {5, 3, 773, 5, 3},
        {255, 255, 65535, 255, 255},
        {0, 0, 0, 0, 0},
        {-1, 0, -1, -1, 0},    // a negative address stays negative
        {-5, -3, -773, -5, -3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AdSFromAddSad(c.add, c.sad), c.adS) << c.add << "," << c.sad;
        EXPECT_EQ(AddFromAdS(c.adS), c.addBack) << c.adS;
        EXPECT_EQ(SadFromAdS(c.adS), c.sadBack) << c.adS;
    }
}

TEST(DocSignalTest, SubscribersThatIndexByAddressRefuseAddressesOutsideAByte) {
    for (int adS : {0, 5, 773, 65535}) EXPECT_NO_THROW(CheckSignalAddress(adS)) << adS;
    // The values 0 to 65535 are accepted, so -1 and 65536 are the nearest ones refused on either
    // side.
    for (int adS : {-1, -773, 65536, 256 * 300}) {
        try {
            CheckSignalAddress(adS);
            ADD_FAILURE() << adS << " accepted";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find("Assertion failed: Address out of range"), std::string::npos);
        }
    }
}

TEST(DocSignalTest, EachNumberHasItsNameAndTheWindowsStatusText) {
    struct Case {
        DocSignal signal;
        const wchar_t* name;
        // Compared as a pointer, so the function has to return the address of the global token
        // itself and not of an equal text. A null pointer means that the signal has no status
        // text.
        const std::wstring* token;
    };
    const Case cases[] = {
        {dsRedraw, L"dsRedraw", nullptr},          {dsRxOk, L"dsRxOk", &CTW_RX_OK},
        {dsMbRxOk, L"dsMbRxOk", &CTW_RX_OK},       {dsMbRyKo, L"dsMbRyKo", &CTW_RY_KO},
        {dsMbTmOk, L"dsMbTmOk", &CTW_TM_OK},       {dsMbTmKo, L"dsMbTmKo", &CTW_TM_KO},
        {dsMbTuOk, L"dsMbTuOk", &CTW_TU_OK},       {dsMbTuKo, L"dsMbTuKo", &CTW_TU_KO},
        {dsMbRhKo, L"dsMbRhKo", &CTW_RH_KO},       {dsMbViewDue, L"dsMbViewDue", nullptr},
        {dsMbEdited, L"dsMbEdited", &CTW_ID_EDIT_EDIT}, {dsSavedAs, L"dsSavedAs", nullptr},
        {dsLanguage, L"dsLanguage", &CTW_ID_EDIT_LANGUAGE}, {dsRxEnable, L"dsRxEnable", &CTW_ID_EDIT_RX},
        {dsUserLogin, L"dsUserLogin", &CTW_ID_EDIT_LOGIN},  {dsSupLogin, L"dsSupLogin", nullptr},
        {dsTimeFormat, L"dsTimeFormat", nullptr},  {dsSrLogDropped, L"dsSrLogDropped", nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(DocSignalName(c.signal), c.name);
        EXPECT_EQ(DocSignalStatusToken(c.signal), c.token) << c.name;
    }
    // Ties the count to the last signal: dsSrLogDropped has the highest number, and the number
    // after it has no name and throws. A signal added at the end needs this line and the table
    // above changed with it.
    EXPECT_EQ(static_cast<int>(dsSrLogDropped), docSignalCount - 1);
    EXPECT_THROW(DocSignalName(static_cast<DocSignal>(docSignalCount)), std::runtime_error);
}

}  // namespace
}  // namespace Dravenco
