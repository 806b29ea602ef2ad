#pragma once
// The open document as the spreadsheet exports and imports see it: the
// instrument windows and the document's export command hand one of these to
// them. It reads the document's folder and formats at each call, so they stay
// true while the document changes; the network is a copy taken under the
// network lock at the first call, so that an export reads one state of the
// plant whatever a script changes meanwhile. It must not outlive the document.
#include <memory>

#include "views/ExportDocument.h"

namespace Dravenco {

class DviDocIStd;

class DocumentForExport final : public ExportDocument {
public:
    explicit DocumentForExport(const DviDocIStd& document) : document_(document) {}

    std::wstring DocFolder() const override;
    std::wstring DocDateText(time_t time) const override;
    const InstrNet& Network() const override;
    // Through the program's message boxes; a hand icon shows as the stop sign.
    void MessageBox(const std::wstring& text, const std::wstring& caption, unsigned flags) const override;
    bool OpenWithShell(const std::wstring& path) const override;

private:
    const DviDocIStd& document_;
    mutable std::unique_ptr<InstrNet> network_;
};

}  // namespace Dravenco
