#pragma once
// The document's standard interface, through which every other part of the
// program and every script reaches the open document: flags, passwords as
// stored, language, display options, the network, the document signal, the
// hand-over of tasks to the window thread, the flags that stop and suspend
// the worker threads, and the serial log. Creating it starts the watchdog and
// the redraw thread; destroying it suspends the network, then stops and joins them.
#include <stdexcept>
#include <string>

#include <boost/function.hpp>

#include "core/HandOver.h"
#include "core/ImmPtr.h"
#include "core/LogFontW.h"
#include "network/NetDoc.h"

namespace Dravenco {

class DviDocF;

class DviDocIStd final : public NetDoc {
public:
    explicit DviDocIStd(DviDocF& owner);
    ~DviDocIStd();
    DviDocIStd(const DviDocIStd&) = delete;
    DviDocIStd& operator=(const DviDocIStd&) = delete;

    DviDocF& RDviDocF() const;

    bool IsModif() const;
    void IsModifSet(bool modified) override;
    bool IsLogged() const;
    void IsLoggedSet(bool logged);
    bool IsLoggedSup() const;
    void IsLoggedSupSet(bool logged);

    unsigned Lng() const;
    // Marks the document modified, applies the language, posts signal 34.
    void LngSet(unsigned language);
    // The language a file names, taken while it loads: no signal and no
    // relabelling in mid-load; the shell relabels once the load is whole.
    void LngLoad(unsigned language);
    std::wstring Pass() const;
    std::wstring PassSup() const;
    // Mark the document modified, even when the password is unchanged.
    void PassSet(const std::wstring& password);
    void PassSupSet(const std::wstring& password);

    int PrgRows() const;
    void PrgRowsSet(int rows);
    bool TimeAsDHMS() const;
    void TimeAsDHMSSet(bool asDhms);

    InstrNetOpt* PINO() override;
    const InstrNetOpt* PINOC() const override;

    Connection Connect(const ConnFun& slot) override;
    // Through the signal hook; its default step emits the signal to every slot.
    // Both run on the window thread: from any other thread the signal is
    // handed over to it.
    void PostSignal(int adS, DocSignal signal) const override;
    // Calls every connected slot, in the order of connection, on the window thread.
    void EmitSignal(int adS, DocSignal signal) const;
    D2TFun_Fun_wrap D2T() override;
    // Runs the tasks handed over by the worker threads (the window's command 136).
    void NotifyThereIsAPostFromThread();

    bool AllThreadsMustShutDown() const override;
    bool AllThreadsMustSuspend() const override;
    bool SerialThreadMustShutDown() const override;
    bool SerialThreadMustShutDown(bool mustShutDown) override;
    std::wstring Folder() const override;

    // Keeps the worker threads suspended while it lives. Suspensions nest:
    // the threads resume when the outermost one ends. Making one waits (at
    // most the installed suspension wait, on the monotonic clock) for the
    // executor to end its turn and for the queued requests to be served.
    class ExSafeSusp {
    public:
        explicit ExSafeSusp(DviDocIStd& document);
        ~ExSafeSusp();
        ExSafeSusp(ExSafeSusp&& other) noexcept;
        ExSafeSusp(const ExSafeSusp&) = delete;
        ExSafeSusp& operator=(const ExSafeSusp&) = delete;
        ExSafeSusp& operator=(ExSafeSusp&&) = delete;

        // The wait found the workers idle: only then may the network change.
        bool Idle() const { return idle_; }

    private:
        DviDocIStd* document_;
        bool idle_;
    };
    ExSafeSusp GetExSafeSusp();
    // Window thread: a suspension that found the workers idle holds now.
    bool WorkersSuspended() const;

    // True when the oldest line had to go.
    bool SrLogPushMessage(const std::wstring& text) override;
    unsigned SrLogSize() const;
    std::wstring SrLogAt(unsigned i) const;

    struct Impl;

private:
    ImmScoped<Impl> impl_;
};

// What applying a document's language does beyond the dictionary: the GUI
// renames the application and its document templates. Empty: nothing more.
void SetLanguageAppliedHook(boost::function<void()> hook);

// Copies of the fonts of the options view, the status and serial-log views,
// and the instrument windows' program pages.
LogFontW OptionsFont(const DviDocIStd& document);
LogFontW StatusFont(const DviDocIStd& document);
LogFontW ProgramFont(const DviDocIStd& document);

// The folder of the document's path ("." for a document never saved).
std::wstring DocFolder(const DviDocIStd& document);

void PostSignalAt(DviDocIStd& document, int adS, DocSignal signal);
void PostSignalSub(DviDocIStd& document, int add, int sad, DocSignal signal);

// A change of the network refused because a transfer outlasted the wait for
// the workers: nothing was changed. Its text is the dictionary's.
class LineBusy : public std::runtime_error {
public:
    LineBusy();
};

// Changes the network with the worker threads suspended and the network lock
// held, then marks the document modified and repairs the copy links. When the change throws, the
// threads resume and the exception passes on. When the workers are not idle
// within the wait, nothing changes and LineBusy is thrown.
void ModifyNet(const ImmScoped<DviDocIStd>& document, const boost::function<void()>& change);
// The same without the repair and the mark: a loaded network is put in place
// as the file holds it.
void ReplaceNetAsRead(const ImmScoped<DviDocIStd>& document, const boost::function<void()>& change);

}  // namespace Dravenco
