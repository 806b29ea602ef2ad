#pragma once
// The document as the network and the threads that drive it see it. The
// document's standard interface implements it, so that nothing below the
// document includes the document's own headers.
#include <string>

#include "core/HandOver.h"

namespace Dravenco {

class InstrNetOpt;

class NetDoc {
public:
    virtual InstrNetOpt* PINO() = 0;
    virtual const InstrNetOpt* PINOC() const = 0;

    // Window thread.
    virtual Connection Connect(const ConnFun& slot) = 0;
    virtual void PostSignal(int adS, DocSignal signal) const = 0;
    virtual bool SrLogPushMessage(const std::wstring& text) = 0;
    virtual void IsModifSet(bool modified) = 0;

    // Any thread.
    virtual D2TFun_Fun_wrap D2T() = 0;
    virtual bool AllThreadsMustShutDown() const = 0;
    virtual bool AllThreadsMustSuspend() const = 0;
    virtual bool SerialThreadMustShutDown() const = 0;
    virtual bool SerialThreadMustShutDown(bool mustShutDown) = 0;
    // The folder of the history files, the scripts and the recovery script.
    virtual std::wstring Folder() const = 0;

protected:
    ~NetDoc() = default;
};

}  // namespace Dravenco
