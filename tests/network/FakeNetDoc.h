/*
 * Stands in for the document around a real InstrNetOpt and keeps what the network sends out in
 * public members that tests read. Signals reach connected slots at once, in the caller's thread,
 * whereas tasks given through D2T wait for RunHandedOver. The shutdown and suspend questions are
 * answered with false, so work is never told to stop.
 */
#pragma once
// A document for the network alone: no threads; handed-over tasks wait until
// the test runs them, signals are recorded and emitted, and the serial log is
// small enough to fill.
#include <functional>
#include <utility>
#include <vector>

#include <boost/signals2/signal.hpp>

#include "core/TextLineBuffer.h"
#include "network/InstrNetOpt.h"
#include "network/NetDoc.h"

namespace Dravenco::Testing {

class FakeNetDoc final : public NetDoc {
public:
    explicit FakeNetDoc(int serialLogLines = 100) : srLog_(serialLogLines, 1000, [] { return std::wstring(); }), net_(*this) {}

    InstrNetOpt* PINO() override { return &net_; }
    const InstrNetOpt* PINOC() const override { return &net_; }
    Connection Connect(const ConnFun& slot) override { return {signal_.connect(slot.fun_)}; }
    // Recorded before it is emitted, so a slot already finds the signal in posted_. The method is
    // const, which is why posted_ is mutable.
    void PostSignal(int adS, DocSignal signal) const override {
        posted_.emplace_back(adS, signal);
        signal_(adS, signal);
    }
    bool SrLogPushMessage(const std::wstring& text) override {
        // Kept here whatever Append answers, so pushed_ also shows texts offered to a full log.
        pushed_.push_back(text);
        return srLog_.Append(text);
    }
    void IsModifSet(bool modified) override { modified_ = modified; }
    D2TFun_Fun_wrap D2T() override {
        return {[this](const boost::function<void()>& task) { handedOver_.push_back(task); }};
    }
    bool AllThreadsMustShutDown() const override { return false; }
    bool AllThreadsMustSuspend() const override { return false; }
    bool SerialThreadMustShutDown() const override { return false; }
    bool SerialThreadMustShutDown(bool) override { return false; }
    std::wstring Folder() const override { return folder_; }

    // The window thread's turn.
    void RunHandedOver() {
        // The queue is emptied before the tasks run. A task that hands over another one neither
        // disturbs this loop nor gets it run before the next call.
        auto tasks = std::exchange(handedOver_, {});
        for (auto& task : tasks) task();
    }

    mutable std::vector<std::pair<int, DocSignal>> posted_;
    std::vector<std::wstring> pushed_;
    bool modified_ = false;
    std::wstring folder_ = L"/plant";
    std::vector<boost::function<void()>> handedOver_;

private:
    boost::signals2::signal<void(int, DocSignal)> signal_;
    TextLineBuffer srLog_;
    // Declared last because it is given a reference to this document while that is still being
    // built; the members above are ready by then.
    InstrNetOpt net_;
};

}  // namespace Dravenco::Testing
