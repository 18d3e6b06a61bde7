#!/usr/bin/env python3
"""Keys for the end-to-end tests on mutter, through its remote-desktop interface on the session
bus. A remote-desktop session lives as long as the connection that made it, so one process
keeps it for the whole test and reads commands on standard input, one a line:

    key KEYSYM     the key down and up (an X keysym, e.g. 0xff0d for Return)
    down KEYSYM    the key down; up KEYSYM: up again
    move DX DY     the pointer by so many pixels: without a screen-cast stream mutter takes
                   relative movements only
    press          the left button down; release: up again
    sync           prints "ok" once mutter has taken everything so far
"""

import sys
import time

from gi.repository import Gio, GLib

NAME = "org.gnome.Mutter.RemoteDesktop"
SHIFT = 0xFFE1
BUTTON_LEFT = 0x110


def proxy(bus, path, interface):
    return Gio.DBusProxy.new_sync(bus, Gio.DBusProxyFlags.DO_NOT_LOAD_PROPERTIES, None, NAME, path, interface, None)


def main():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    desktop = proxy(bus, "/org/gnome/Mutter/RemoteDesktop", NAME)
    deadline = time.monotonic() + 20
    while True:
        try:
            (path,) = desktop.call_sync("CreateSession", None, Gio.DBusCallFlags.NONE, -1, None).unpack()
            break
        except GLib.Error as error:
            if time.monotonic() > deadline:
                sys.exit(f"remote_keys: no remote-desktop session: {error.message}")
            time.sleep(0.2)
    session = proxy(bus, path, NAME + ".Session")
    session.call_sync("Start", None, Gio.DBusCallFlags.NONE, -1, None)

    def key(keysym, pressed):
        session.call_sync(
            "NotifyKeyboardKeysym", GLib.Variant("(ub)", (keysym, pressed)), Gio.DBusCallFlags.NONE, -1, None
        )

    # mutter sets up its virtual keyboard with the first key, which it swallows: a Shift.
    key(SHIFT, True)
    key(SHIFT, False)
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        if words[0] == "key":
            key(int(words[1], 0), True)
            key(int(words[1], 0), False)
        elif words[0] in ("down", "up"):
            key(int(words[1], 0), words[0] == "down")
        elif words[0] == "move":
            session.call_sync(
                "NotifyPointerMotionRelative", GLib.Variant("(dd)", (float(words[1]), float(words[2]))),
                Gio.DBusCallFlags.NONE, -1, None
            )
        elif words[0] in ("press", "release"):
            session.call_sync(
                "NotifyPointerButton", GLib.Variant("(ib)", (BUTTON_LEFT, words[0] == "press")),
                Gio.DBusCallFlags.NONE, -1, None
            )
        elif words[0] == "sync":
            # A call that mutter answers after the ones before it.
            bus.call_sync(NAME, path, "org.freedesktop.DBus.Peer", "Ping", None, None,
                          Gio.DBusCallFlags.NONE, -1, None)
            print("ok", flush=True)
        else:
            sys.exit(f"remote_keys: cannot do {line.strip()!r}")
    session.call_sync("Stop", None, Gio.DBusCallFlags.NONE, -1, None)


if __name__ == "__main__":
    main()
