#pragma once
// A plant document without a window: what tests and tools open, give a
// network, run and close. Its content lives from Open to Close.
#include <string>

#include "document/DocShell.h"
#include "document/DviDocF.h"
#include "core/ImmPtr.h"

namespace Dravenco {

class HeadlessDoc final : public DocShell {
public:
    explicit HeadlessDoc(std::wstring path = L"") : path_(std::move(path)) {}
    ~HeadlessDoc() { Close(); }
    HeadlessDoc(const HeadlessDoc&) = delete;
    HeadlessDoc& operator=(const HeadlessDoc&) = delete;

    std::wstring PathName() const override { return path_; }

    // Builds fresh content, which starts the document's threads.
    void Open();
    // Drops the content: the network is suspended and the threads are joined.
    void Close();
    DviDocIStd& IStd() const;
    ImmScoped<DviDocIStd>& GetPIStd() const;

private:
    std::wstring path_;
    ImmScoped<DviDocF> content_;
};

}  // namespace Dravenco
