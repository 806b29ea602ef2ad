#pragma once
// What each event hook hands to its scripts and to its default action, and
// what a script returns from its Ante and Post step. Plain copyable records.
#include <cstdint>
#include <string>

#include "core/DocSignal.h"

namespace Dravenco {
class DviDocIStd;
}

namespace Dravenco::Python {

struct OnOpenDocumentDoArgs {
    OnOpenDocumentDoArgs(uint64_t dPtr, std::wstring fPath, std::wstring path)
        : dPtr_(dPtr), fPath_(std::move(fPath)), path_(std::move(path)) {}

    uint64_t dPtr_;      // the document as a number
    std::wstring fPath_;  // the file being opened
    std::wstring path_;   // the folder holding the hook folder
};

struct PostSignalDoArgs {
    // add_ and sad_ are the parts of the packed address, truncated toward zero.
    PostSignalDoArgs(DviDocIStd* pD, int adS, DocSignal msg, std::wstring path)
        : pD_(pD), adS_(adS), add_(adS % 256), sad_(adS / 256), msg_(msg), path_(std::move(path)) {}

    DviDocIStd* pD_;
    int adS_;  // address + 256 × sub address: what the signal carries
    int add_;
    int sad_;
    int msg_;  // the DocSignal's number
    std::wstring path_;
};

struct SendAlarmArgs {
    SendAlarmArgs(DviDocIStd* pD, bool on, int aT, int add, std::wstring roomName, int alarm, std::wstring alName,
                  std::wstring path)
        : pD_(pD), on_(on), aT_(aT), add_(add), roomName_(std::move(roomName)), alarm_(alarm),
          alName_(std::move(alName)), path_(std::move(path)) {}

    DviDocIStd* pD_;
    bool on_;  // raised, or cleared
    int aT_;  // 0 an instrument's alarm code, 1 a lost link, 2 a blackout of the whole network, 3 unused
    int add_;
    std::wstring roomName_;
    int alarm_;
    std::wstring alName_;
    std::wstring path_;  // also the folder of "alarm.bat"
};

struct ShowPyGUIArgs {
    ShowPyGUIArgs(DviDocIStd* pD, std::wstring path) : pD_(pD), path_(std::move(path)) {}

    DviDocIStd* pD_;
    std::wstring path_;
};

// What the steps return; a step without a usable result counts as all false.
struct OnOnOpenDocumentDoAnteRes {
    bool skip_ = false;  // the default action does not run
    int res_ = 0;        // the open's result when it does not
};
struct OnOnOpenDocumentDoPostRes {
    bool mask_ = false;  // res_ replaces the open's result
    int res_ = 0;
};
struct OnPostSignalDoAnteRes {
    bool skip_ = false;
};
struct OnPostSignalDoPostRes {
    bool mask_ = false;
};
struct OnSendAlarmAnteRes {
    bool skip_ = false;
};
struct OnSendAlarmPostRes {
    bool mask_ = false;
};
struct OnShowPyGUIAnteRes {
    bool skip_ = false;
};
struct OnShowPyGUIPostRes {
    bool mask_ = false;
};

}  // namespace Dravenco::Python
