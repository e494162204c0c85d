/*
 * Finds windows of the running X session through xwininfo and sends them pointer, key and close
 * events through Xlib. The X libraries are loaded at run time, so without them or a display the
 * senders return false instead of the binary failing to start. Each sender opens its own
 * connection and closes it on return, which also flushes the events. A true result means they were
 * sent, not that the application has handled them.
 */
#include "XSession.h"

#include <QProcess>
#include <QRegularExpression>

namespace XSession {
QString runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Covers a failed start as well as a timeout. The exit code is not checked, so a failing tool
    // still returns what it printed.
    if (!process.waitForFinished(20000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

unsigned long findWindow(const QString& title)
{
    const QString tree = runTool("xwininfo", {"-root", "-tree"});
    // Matches a line such as 0x2a00007 "Title": ("ondrix" and captures the ID, here 44040199.
    // Escaping makes a title like "Print (1)" match literally, and the multiline option lets ^
    // match at each line.
    const QRegularExpression line("^\\s*(0x[0-9a-f]+) \"" + QRegularExpression::escape(title) + "\": \\(\"ondrix\"",
                                  QRegularExpression::MultilineOption);
    const auto match = line.match(tree);
    return match.hasMatch() ? match.captured(1).toULong(nullptr, 16) : 0;
}
} // namespace XSession

// Xlib comes last: its macros (Status, Bool, None) would clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <dlfcn.h>

namespace {
struct X
{
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    void* xtst = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
    Display* display = nullptr;

    template <typename F> F get(void* library, const char* name) const
    {
        // F must match the C signature exactly, because the compiler cannot check the cast.
        return library ? reinterpret_cast<F>(dlsym(library, name)) : nullptr;
    }

    X()
    {
        if (auto open = get<Display* (*)(const char*)>(x11, "XOpenDisplay"))
            display = open(nullptr);
    }
    ~X()
    {
        // The display is closed before its library is unloaded, since XCloseDisplay lives there.
        if (display) {
            get<int (*)(Display*)>(x11, "XFlush")(display);
            get<int (*)(Display*)>(x11, "XCloseDisplay")(display);
        }
        if (xtst)
            dlclose(xtst);
        if (x11)
            dlclose(x11);
    }
    bool ready() const { return display && xtst; }
    void motion(int x, int y) const
    {
        // Screen -1 means the one the pointer is on.
        get<int (*)(Display*, int, int, int, unsigned long)>(xtst, "XTestFakeMotionEvent")(display, -1, x, y, 0);
    }
    void button(bool press) const
    {
        get<int (*)(Display*, unsigned, Bool, unsigned long)>(xtst, "XTestFakeButtonEvent")(display, 1, press, 0);
    }
    void key(KeySym symbol, bool press) const
    {
        // XTest takes key codes, which depend on the keyboard mapping, so the symbol is translated
        // first.
        const KeyCode code = get<KeyCode (*)(Display*, KeySym)>(x11, "XKeysymToKeycode")(display, symbol);
        get<int (*)(Display*, unsigned, Bool, unsigned long)>(xtst, "XTestFakeKeyEvent")(display, code, press, 0);
    }
};
} // namespace

bool XSession::movePointer(int x, int y)
{
    X x11;
    if (!x11.ready())
        return false;
    x11.motion(x, y);
    return true;
}

bool XSession::click(int x, int y)
{
    X x11;
    if (!x11.ready())
        return false;
    x11.motion(x, y);
    x11.button(true);
    x11.button(false);
    return true;
}

bool XSession::pressCtrlTab()
{
    X x11;
    if (!x11.ready())
        return false;
    // Control is held around Tab and released last, so no key stays down in the session.
    x11.key(XK_Control_L, true);
    x11.key(XK_Tab, true);
    x11.key(XK_Tab, false);
    x11.key(XK_Control_L, false);
    return true;
}

bool XSession::sendDeleteWindow(unsigned long window)
{
    X x11;
    // Needs only the display, not XTest, hence no ready().
    if (!x11.display)
        return false;
    auto internAtom = x11.get<Atom (*)(Display*, const char*, Bool)>(x11.x11, "XInternAtom");
    auto sendEvent = x11.get<Status (*)(Display*, Window, Bool, long, XEvent*)>(x11.x11, "XSendEvent");
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    // This is the message a window manager sends for its close button, so the application can run
    // its own close handling.
    event.xclient.message_type = internAtom(x11.display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(internAtom(x11.display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    return sendEvent(x11.display, window, False, NoEventMask, &event) != 0;
}
