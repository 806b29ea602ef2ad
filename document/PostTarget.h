#pragma once
// How worker threads wake the window thread: the GUI installs its main window
// as the post target; on a wake-up it runs NotifyThereIsAPostFromThread of the
// open document on the window thread, and it keeps the windows painted while
// the window thread waits for the workers. No target (no main window, or the
// program is closing): handed-over tasks are dropped.
#include <memory>

namespace Dravenco {

class PostTarget {
public:
    virtual ~PostTarget() = default;
    // Any thread; must not block. False when the wake-up could not be posted.
    virtual bool PostThereIsAPost() = 0;
    // The window thread, between the slices of a wait for the worker threads
    // (suspending or stopping them can take seconds): lets the windows
    // repaint, taking none of the operator's input.
    virtual void ServeWindowsWhileWaiting() {}
};

void SetPostTarget(std::shared_ptr<PostTarget> target);
std::shared_ptr<PostTarget> CurrentPostTarget();

}  // namespace Dravenco
