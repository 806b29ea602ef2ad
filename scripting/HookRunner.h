#pragma once
// One way for every event hook: the Ante script, the default action unless the
// Ante script skips it, then the Post script. A step runs only when its script
// file exists, so without scripts the interpreter is never started.
//
// A hook is described by a traits type with
//   Args, AnteRes, PostRes              the records of ArgsAndResults
//   static const wchar_t* Name()        "OnPostSignalDo", ...
//   static bp::object Export()          its module's exporter
//   static HookScripts ScriptsIn(folder) which step scripts the folder holds
//   static R Default(Args)              its default action
#include <functional>
#include <string>
#include <utility>

#include <boost/python/extract.hpp>
#include <boost/python/object.hpp>
#include <boost/python/tuple.hpp>

#include "scripting/ModuleLoading.h"
#include "scripting/PythonManager.h"
#include "scripting/PythonServices.h"
#include "scripting/RecordRef.h"
#include "scripting/ScriptPresence.h"

namespace Dravenco::Python {

// The action a hook wraps, installed at start-up by the part of the program
// that owns it; without one the hook's default does nothing (returns 0).
template <class Args, class R>
class DefaultAction {
public:
    using Function = std::function<R(Args)>;

    // Returns the action it replaces.
    static Function Install(Function action) {
        std::swap(Slot(), action);
        return action;
    }
    static R Run(Args args) {
        const Function& action = Slot();
        if (!action) return R();
        return action(std::move(args));
    }

private:
    static Function& Slot() {
        static Function action;
        return action;
    }
};

// Runs one step whose script was found.
template <class Hook, class Res>
Res HookStep(typename Hook::Args& record, const std::wstring& step) {
    const std::wstring hook = Hook::Name();
    const std::wstring file = EventScriptPath(record.path_, hook + step + L".py");
    const GILGuard guard;
    if (GetError(Hook::Export()).first) return Res();
    const bp::object module = ReloadModuleIfNewer(hook + step, file);
    if (GetError(module).first) return Res();

    using Ref = RecordRef<typename Hook::Args>;
    const bp::object argument(Ref::Borrow(record));
    struct ReleaseAfterCall {
        const bp::object& argument;
        ~ReleaseAfterCall() {
            const bp::extract<Ref&> ref(argument);
            ref().Release();
        }
    } release{argument};
    const bp::object result = CallModFunArgsCatch(module, hook + step + L"Fun", bp::make_tuple(argument));
    if (GetError(result).first) return Res();
    const bp::extract<Res> stepResult(result);
    return stepResult.check() ? stepResult() : Res();
}

// For hooks whose default action has no result: the Post step's mask_ has no effect.
template <class Hook>
void RunHook(typename Hook::Args record) {
    typename Hook::AnteRes ante;
    HookScripts scripts = Hook::ScriptsIn(record.path_);
    if (scripts.ante) {
        ante = HookStep<Hook, typename Hook::AnteRes>(record, L"Ante");
        scripts = Hook::ScriptsIn(record.path_);  // the Post script lies where the Ante script left path_
    }
    if (!scripts.post) {
        if (!ante.skip_) Hook::Default(std::move(record));
        return;
    }
    if (!ante.skip_) Hook::Default(record);
    HookStep<Hook, typename Hook::PostRes>(record, L"Post");
}

// For hooks whose default action gives a result, which the scripts can replace.
template <class Hook>
int RunHookWithResult(typename Hook::Args record) {
    typename Hook::AnteRes ante;
    if (Hook::ScriptsIn(record.path_).ante) ante = HookStep<Hook, typename Hook::AnteRes>(record, L"Ante");
    if (!ante.skip_) ante.res_ = Hook::Default(record);
    typename Hook::PostRes post;
    if (Hook::ScriptsIn(record.path_).post) post = HookStep<Hook, typename Hook::PostRes>(record, L"Post");
    return post.mask_ ? post.res_ : ante.res_;
}

}  // namespace Dravenco::Python
