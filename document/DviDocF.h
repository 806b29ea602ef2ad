#pragma once
// The content of one open plant document. Its standard interface is built
// last and destroyed first, so the document's threads end before anything
// else of the content goes.
#include <string>

#include "document/DocDisplayOptions.h"
#include "core/ImmPtr.h"

namespace Dravenco {

class DocShell;
class DviDocIStd;

class DviDocF {
public:
    explicit DviDocF(DocShell& owner);
    ~DviDocF();
    DviDocF(const DviDocF&) = delete;
    DviDocF& operator=(const DviDocF&) = delete;

    DocShell& RDviDoc() const { return owner_; }
    ImmScoped<DviDocIStd>& GetPIStd() { return pIStd_; }
    const ImmScoped<DviDocIStd>& GetPIStd() const { return pIStd_; }
    DviDocIGph& GetPIGph() { return pIGph_; }
    const DviDocIGph& GetPIGph() const { return pIGph_; }
    DviDocIMFC& GetPIMFC() { return pIMFC_; }
    const DviDocIMFC& GetPIMFC() const { return pIMFC_; }
    // An older file whose network this program could not read: saving over
    // it asks first. Empty for any other document.
    std::wstring& NetlessOrigin() { return netlessOrigin_; }

private:
    DocShell& owner_;
    DviDocIGph pIGph_;
    DviDocIMFC pIMFC_;
    std::wstring netlessOrigin_;
    ImmScoped<DviDocIStd> pIStd_;
};

}  // namespace Dravenco
