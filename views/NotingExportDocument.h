#pragma once
// A document for an export or import that notes whether the work showed the
// operator a message, so that a failure that showed none can still be said
// once, and one that did is not said again.
#include "views/ExportDocument.h"

namespace Dravenco {

class NotingExportDocument final : public ExportDocument {
public:
    explicit NotingExportDocument(const ExportDocument& document) : document_(document) {}

    std::wstring DocFolder() const override { return document_.DocFolder(); }
    std::wstring DocDateText(time_t time) const override { return document_.DocDateText(time); }
    const InstrNet& Network() const override { return document_.Network(); }
    void MessageBox(const std::wstring& text, const std::wstring& caption, unsigned flags) const override {
        shown_ = true;
        document_.MessageBox(text, caption, flags);
    }
    bool OpenWithShell(const std::wstring& path) const override { return document_.OpenWithShell(path); }

    bool Shown() const { return shown_; }

private:
    const ExportDocument& document_;
    mutable bool shown_ = false;
};

}  // namespace Dravenco
