#pragma once
// The windows another process shows on this display, and keys typed into
// them as the keyboard types them (through the display's test extension).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <sys/types.h>

#include <memory>
#include <vector>

namespace Dravenco::Testing {

class ProgramWindows {
public:
    explicit ProgramWindows(pid_t pid) : display_(XOpenDisplay(nullptr), XCloseDisplay), pid_(pid) {}

    // The process's top-level windows now on the screen, as the toolkit marks
    // them with their process id.
    std::vector<Window> Shown() const {
        std::vector<Window> shown;
        Display* d = display_.get();
        if (!d) return shown;
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) return shown;
        const Atom pidAtom = XInternAtom(d, "_NET_WM_PID", False);
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes attributes{};
            if (!XGetWindowAttributes(d, children[i], &attributes) || attributes.map_state != IsViewable) continue;
            Atom type = 0;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* value = nullptr;
            if (XGetWindowProperty(d, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                                   &value) == Success && value) {
                if (items == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(value)) == pid_)
                    shown.push_back(children[i]);
                XFree(value);
            }
        }
        if (children) XFree(children);
        return shown;
    }

    // A key with Ctrl held, into the window given the keyboard's focus.
    void CtrlKey(Window window, KeySym key) const {
        Display* d = display_.get();
        XSetInputFocus(d, window, RevertToParent, CurrentTime);
        const KeyCode control = XKeysymToKeycode(d, XK_Control_L), pressed = XKeysymToKeycode(d, key);
        XTestFakeKeyEvent(d, control, True, 0);
        XTestFakeKeyEvent(d, pressed, True, 0);
        XTestFakeKeyEvent(d, pressed, False, 0);
        XTestFakeKeyEvent(d, control, False, 0);
        XSync(d, False);
    }

private:
    std::unique_ptr<Display, int (*)(Display*)> display_;
    pid_t pid_;
};

}  // namespace Dravenco::Testing
