/*
 * Reads the Caps, Num and Scroll Lock indicators from the X server. Builds without X11 support,
 * and runs without an X11 display, report every key off.
 */
#include "app/shell/LockKeys.h"

#include <QGuiApplication>

#ifdef TAVELLA_WITH_X11
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#endif

LockKeys QueryLockKeys()
{
    LockKeys keys;
#ifdef TAVELLA_WITH_X11
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display) return keys;
    // Asked by name: the bit order of the indicators depends on the keymap.
    auto on = [display](const char* name) {
        Bool state = False;
        // With only-if-exists set, an unknown indicator name yields None and counts as off.
        const Atom atom = XInternAtom(display, name, True);
        return atom != None && XkbGetNamedIndicator(display, atom, nullptr, &state, nullptr, nullptr) && state;
    };
    keys.caps = on("Caps Lock");
    keys.num = on("Num Lock");
    keys.scroll = on("Scroll Lock");
#endif
    return keys;
}
