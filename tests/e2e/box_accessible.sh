# A box as assistive technology finds it over AT-SPI: among the program's windows an alert named
# with the title, its text as its description; the next box says its own text, and once answered
# the alert is gone. On a session bus of its own, with the accessibility bus it launches.
source "$(dirname "$0")/lib.sh"
LAUNCHER_PID="" BUS_PID="" REGISTRY_PID=""
trap 'cleanup; cleanup_bus' EXIT

# The launcher ends the accessibility bus it started; the registry that bus started is ended here.
cleanup_bus() {
    for pid in $LAUNCHER_PID $REGISTRY_PID $BUS_PID; do
        end_process "$pid"
    done
}

start_accessibility_bus() {
    unset AT_SPI_BUS_ADDRESS
    # The accessibility bus's socket goes in the runtime folder, else one shared by every test.
    export XDG_RUNTIME_DIR="$WORK/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    dbus-daemon --session --nofork --address="unix:path=$WORK/bus" >"$WORK/bus.log" 2>&1 &
    BUS_PID=$!
    wait_until "$WAIT" test -S "$WORK/bus" || fail "the session bus did not start"
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$WORK/bus"
    # Where the session bus would start it from.
    $(sed -n 's/^Exec=//p' /usr/share/dbus-1/services/org.a11y.Bus.service) >"$WORK/launcher.log" 2>&1 &
    LAUNCHER_PID=$!
    wait_until "$WAIT" windows || fail "the accessibility bus did not start: $(tail -n 3 "$WORK/atspi.log")"
    REGISTRY_PID=$(ask_bus registry)
    # Qt offers itself to assistive technology only when asked to, or when one is running.
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

# The program's windows as the registry lists them, one a line: role, name, description. The role
# is AT-SPI's number (GetRoleName gives the toolkit's own words): ATSPI_ROLE_ALERT is 2.
ALERT=2
windows() {
    ask_bus windows "${APP_PID:-0}"
}

# ask_bus windows PID | registry (the registry's process id)
ask_bus() {
    # Debian's Python, with its GLib bindings.
    /usr/bin/python3 - "$@" 2>"$WORK/atspi.log" <<'END'
import sys
from gi.repository import Gio, GLib

def call(bus, name, path, interface, method, args=None):
    return bus.call_sync(name, path, interface, method, args, None, Gio.DBusCallFlags.NONE, 5000, None).unpack()

session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
address = call(session, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress")[0]
bus = Gio.DBusConnection.new_for_address_sync(
    address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
accessible = "org.a11y.atspi.Accessible"

def children(name, path):
    return call(bus, name, path, accessible, "GetChildren")[0]

def prop(name, path, key):
    return call(bus, name, path, "org.freedesktop.DBus.Properties", "Get", GLib.Variant("(ss)", (accessible, key)))[0]

def pid_of(name):
    return call(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetConnectionUnixProcessID",
                GLib.Variant("(s)", (name,)))[0]

registry = "org.a11y.atspi.Registry"
if sys.argv[1] == "registry":
    print(pid_of(registry))
    sys.exit()
for app, app_path in children(registry, "/org/a11y/atspi/accessible/root"):
    if pid_of(app) != int(sys.argv[2]):
        continue
    for name, path in children(app, app_path):
        role = call(bus, name, path, accessible, "GetRole")[0]
        print(role, prop(name, path, "Name"), prop(name, path, "Description"), sep="\t")
END
}

has_alert() {
    windows >"$WORK/windows.out" || return 1
    grep -qxF "$ALERT	$TITLE	$1" "$WORK/windows.out"
}

has_no_alert() {
    windows >"$WORK/windows.out" || return 1
    grep -q . "$WORK/windows.out" && ! grep -q "^$ALERT	" "$WORK/windows.out"
}

expect_alert() {
    wait_until "$WAIT" has_alert "$1" ||
        fail "no alert \"$TITLE\" saying \"$1\"; the program's windows: $(tr '\t\n' '|;' <"$WORK/windows.out")"
}

start_display
start_accessibility_bus
start_and_pass_countdown

# NEIN (Alt+N) opens its first box, then its second.
xdotool key alt+n
first=$(wait_for_new_active "$TEST")
expect_alert "Das dachte ich mir!"
xdotool key Return
wait_for_new_active "$TEST" "$first" >/dev/null
expect_alert "Sie haben den Grübelcheck nicht bestanden!"
[ "$(grep -c "^$ALERT	" "$WORK/windows.out")" -eq 1 ] || fail "the first box's alert is left: $(tr '\t\n' '|;' <"$WORK/windows.out")"
xdotool key Return
wait_for_active "$TEST"
wait_until "$WAIT" has_no_alert || fail "an alert is left after the boxes: $(tr '\t\n' '|;' <"$WORK/windows.out")"

# Ja ('m' and Enter) asks whether to end; Yes (Enter) ends the program.
xdotool key m Return
wait_for_new_active "$TEST" >/dev/null
expect_alert "Herzlichen Glückwunsch! Sie haben den Grübelcheck bestanden! Wollen Sie ihn jetzt beenden?"
xdotool key Return
expect_exit 0
echo "1 passed, 0 failed"
