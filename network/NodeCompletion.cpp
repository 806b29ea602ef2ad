#include "network/NodeCompletion.h"

#include "network/FoundAgain.h"

namespace Dravenco {

void HandOverNodeCompletion(const D2TFun_Fun_wrap& d2t, InstrNetOpt& p, int add,
                            const boost::function<void(Node&)>& store, const boost::function<void()>& after) {
    d2t.fun_([&p, add, store, after] {
        if (WithNode(p, add, [&](Node& node) { store(node); }) && after) after();
    });
}

void HandOverMBNdCompletion(const D2TFun_Fun_wrap& d2t, InstrNetOpt& p, int add, int sad,
                            const boost::function<void(MBNd&)>& store, const boost::function<void()>& after) {
    d2t.fun_([&p, add, sad, store, after] {
        if (WithMBNd(p, add, sad, [&](MBNd& sub) { store(sub); }) && after) after();
    });
}

}  // namespace Dravenco
