#!/usr/bin/env python3
"""Small X11 actions for scripts/screenshot.sh, on $DISPLAY, without a
window manager: "raise TITLE" brings the top-level window of that title to
the front ("top TITLE" does so and prints its id; a TITLE ending in "*"
matches titles that begin with the rest, "pid:N" the windows of process N
by their _NET_WM_PID, whatever their title); "dblclick TITLE X Y" double-clicks the left button at the
window's client point (X, Y); "keys TITLE KEY..." gives the window the input focus and types each KEY, a
keysym name with optional "Alt+" (e.g. "keys pid:42 Alt+v t" opens the View menu and picks its "&Toolbar").
Uses libX11 and libXtst through ctypes."""
import ctypes
import ctypes.util
import sys
import time

x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
xtst = ctypes.cdll.LoadLibrary(ctypes.util.find_library("Xtst") or "libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                           ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                           ctypes.POINTER(ctypes.c_uint)]
x11.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
x11.XRaiseWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                      ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                      ctypes.POINTER(ctypes.c_ulong)]
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
x11.XStringToKeysym.restype = ctypes.c_ulong
x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
x11.XKeysymToKeycode.restype = ctypes.c_ubyte
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
REVERT_TO_PARENT = 2


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("c_class", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(XWindowAttributes)]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XGetWindowProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
                                   ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
x11.XFree.argtypes = [ctypes.c_void_p]
IS_VIEWABLE = 2
XA_CARDINAL = 6


def window_pid(display, window):
    atom = x11.XInternAtom(display, b"_NET_WM_PID", True)
    if not atom:
        return None
    kind, form, count, after = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
    data = ctypes.c_void_p()
    if x11.XGetWindowProperty(display, window, atom, 0, 1, False, XA_CARDINAL, ctypes.byref(kind), ctypes.byref(form),
                              ctypes.byref(count), ctypes.byref(after), ctypes.byref(data)) != 0 or not data:
        return None
    pid = ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[0] if count.value == 1 and form.value == 32 else None
    x11.XFree(data)
    return pid


def viewable(display, window):
    attributes = XWindowAttributes()
    return x11.XGetWindowAttributes(display, window, ctypes.byref(attributes)) and \
        attributes.map_state == IS_VIEWABLE and attributes.width > 1


def children(display, window):
    root, parent = ctypes.c_ulong(), ctypes.c_ulong()
    kids, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
    if not x11.XQueryTree(display, window, ctypes.byref(root), ctypes.byref(parent), ctypes.byref(kids),
                          ctypes.byref(count)):
        return []
    return [kids[i] for i in range(count.value)]


def matches(name, title):
    if title.endswith("*"):
        return name.startswith(title[:-1].encode())
    return name == title.encode()


def find(display, window, title):
    name = ctypes.c_char_p()
    if title.startswith("pid:"):
        found = window_pid(display, window) == int(title[4:])
    else:
        found = x11.XFetchName(display, window, ctypes.byref(name)) and matches(name.value, title)
    if found and viewable(display, window):
        return window
    for child in children(display, window):
        found = find(display, child, title)
        if found:
            return found
    return None


def main(argv):
    display = x11.XOpenDisplay(None)
    root = x11.XDefaultRootWindow(display)
    window = find(display, root, argv[2])
    if not window:
        sys.exit("no window " + argv[2])
    top = window
    while True:  # the child of the root that holds it
        parent, kids = ctypes.c_ulong(), ctypes.POINTER(ctypes.c_ulong)()
        r, count = ctypes.c_ulong(), ctypes.c_uint()
        x11.XQueryTree(display, top, ctypes.byref(r), ctypes.byref(parent), ctypes.byref(kids), ctypes.byref(count))
        if parent.value in (0, root):
            break
        top = parent.value
    x11.XRaiseWindow(display, top)
    x11.XFlush(display)
    if argv[1] == "top":
        print(hex(top))
    if argv[1] == "dblclick":
        x, y, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
        x11.XTranslateCoordinates(display, window, root, int(argv[3]), int(argv[4]), ctypes.byref(x), ctypes.byref(y),
                                  ctypes.byref(child))
        xtst.XTestFakeMotionEvent(display, -1, x.value, y.value, 0)
        for _ in range(2):
            xtst.XTestFakeButtonEvent(display, 1, True, 0)
            xtst.XTestFakeButtonEvent(display, 1, False, 0)
        x11.XFlush(display)
        time.sleep(0.2)
    if argv[1] == "keys":
        x11.XSetInputFocus(display, window, REVERT_TO_PARENT, 0)
        x11.XFlush(display)
        time.sleep(0.3)
        for spec in argv[3:]:
            names = spec.split("+")
            codes = [x11.XKeysymToKeycode(display, x11.XStringToKeysym(b"Alt_L" if name == "Alt" else name.encode()))
                     for name in names]
            for code in codes:
                xtst.XTestFakeKeyEvent(display, code, True, 0)
            for code in reversed(codes):
                xtst.XTestFakeKeyEvent(display, code, False, 0)
            x11.XFlush(display)
            time.sleep(0.4)


if __name__ == "__main__":
    main(sys.argv)
