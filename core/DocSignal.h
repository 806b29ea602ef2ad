#pragma once
// The numbered signals through which the document tells its views, instrument
// windows and network that something changed, and the packed instrument
// address they carry. Odd numbers from 1 to 29 concern an instrument of the
// older network, even numbers from 2 to 30 a Modbus instrument (17 and 18 are
// both Modbus); from 31 on they are document-wide.
#include <string>

namespace Dravenco {

// Scripts may hand any number back through the signal hook: the fixed
// underlying type makes every int a value of the type, which views ignore.
enum DocSignal : int {
    dsRedraw = 0,
    dsRxOk = 1, dsMbRxOk = 2, dsRxKo = 3, dsMbRxKo = 4,
    dsRyOk = 5, dsMbRyOk = 6, dsRyKo = 7, dsMbRyKo = 8,
    dsTyOk = 9, dsMbTyOk = 10, dsTyKo = 11, dsMbTyKo = 12,
    dsTmOk = 13, dsMbTmOk = 14, dsTmKo = 15, dsMbTmKo = 16,
    dsMbTuOk = 17, dsMbTuKo = 18,
    dsRgOk = 19, dsMbRgOk = 20, dsRgKo = 21, dsMbRgKo = 22,
    dsRhOk = 23, dsMbRhOk = 24, dsRhKo = 25, dsMbRhKo = 26,
    dsPrinted = 27, dsMbPrinted = 28, dsViewDue = 29, dsMbViewDue = 30,
    dsEdited = 31, dsMbEdited = 32,
    dsSavedAs = 33, dsLanguage = 34,
    dsAdded = 35, dsMbAdded = 36, dsRemoved = 37, dsMbRemoved = 38,
    dsRxEnable = 39, dsUserLogin = 40, dsSupLogin = 41,
    dsOptionsFont = 42, dsStatusFont = 43, dsProgramFont = 44, dsGraphOptions = 45,
    dsPrgRows = 46, dsTimeFormat = 47,
    dsSrLogLine = 48, dsSrLogDropped = 49,
};

inline constexpr int docSignalCount = 50;

// The enumerator's own name, "dsRedraw" ... "dsSrLogDropped".
const wchar_t* DocSignalName(DocSignal signal);

// The dictionary token of the status text that an instrument window shows for
// the signal, or null for the signals that show none.
const std::wstring* DocSignalStatusToken(DocSignal signal);

// adS = add + 256 * sad; taken apart by truncating division, so a negative adS
// gives a negative address, which the subscribers that check refuse.
constexpr int AdSFromAddSad(int add, int sad) {
    return static_cast<int>(static_cast<unsigned>(add) + 256u * static_cast<unsigned>(sad));
}
constexpr int AddFromAdS(int adS) { return adS % 256; }
constexpr int SadFromAdS(int adS) { return adS / 256; }

// The check of the subscribers that index tables by address: both parts in
// 0..255, else the assertion "Address out of range".
void CheckSignalAddress(int adS);

}  // namespace Dravenco
