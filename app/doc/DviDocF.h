#pragma once
// The content of one open plant document. Its standard interface is built
// last and destroyed first, so the document's threads end before anything
// else of the content goes.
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

private:
    DocShell& owner_;
    ImmScoped<DviDocIStd> pIStd_;
};

}  // namespace Dravenco
