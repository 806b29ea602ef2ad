#include "network/NodeCompletion.h"

#include "network/InsMBNet.h"
#include "network/InstrNet.h"
#include "network/InstrNetOpt.h"

namespace Dravenco {
namespace {

Node* FindOptNode(InstrNetOpt& p, int add) {
    InstrNet& net = p.NCPIN();
    return net.IsPresent(add) ? &net.GetPresent(add) : nullptr;
}

}  // namespace

void HandOverNodeCompletion(const D2TFun_Fun_wrap& d2t, InstrNetOpt& p, int add,
                            const boost::function<void(Node&)>& completion) {
    d2t.fun_([&p, add, completion] {
        if (Node* node = FindOptNode(p, add)) completion(*node);
    });
}

void HandOverMBNdCompletion(const D2TFun_Fun_wrap& d2t, InstrNetOpt& p, int add, int sad,
                            const boost::function<void(MBNd&)>& completion) {
    d2t.fun_([&p, add, sad, completion] {
        Node* node = FindOptNode(p, add);
        if (!node || !node->SubMBNet().IsPresent(sad)) return;
        completion(node->SubMBNet().GetPresent(sad));
    });
}

}  // namespace Dravenco
