# The program's windows, read from its Wayland protocol log (WAYLAND_DEBUG=client), as JSON
# lines: id (a number of this log, counting windows as they were made), name (the title),
# focused (whether its surface has the keyboard), parent (the id of the window it is attached
# to, 0 for none), and size: the last size the compositor asked for (0 x 0 leaves it to the
# program). Windows whose role was destroyed (hidden) are left out.

# The number after "NAME@" in the line, or "" where there is none.
function object(line, name) {
    if (!match(line, name "[@#][0-9]+"))
        return ""
    return substr(line, RSTART + length(name) + 1, RLENGTH - length(name) - 1)
}

# The arguments between the request's or event's parentheses, split at ", ".
function arguments(line, out) {
    match(line, /\(.*\)/)
    return split(substr(line, RSTART + 1, RLENGTH - 2), out, ", ")
}

/get_xdg_surface\(new id xdg_surface[@#]/ {
    surface_of_role[object($0, "xdg_surface")] = object($0, "wl_surface")
    next
}
/-> xdg_surface[@#][0-9]+\.get_toplevel\(/ {
    windows++
    toplevel = object(substr($0, index($0, "get_toplevel")), "xdg_toplevel")
    window[toplevel] = windows
    surface[windows] = surface_of_role[object($0, "xdg_surface")]
    alive[windows] = 1
    parent[windows] = 0
    width[windows] = 0
    height[windows] = 0
    next
}
/-> xdg_toplevel[@#][0-9]+\.set_title\(/ {
    line = $0
    sub(/^[^(]*\("/, "", line)
    sub(/"\)[[:space:]]*$/, "", line)
    title[window[object($0, "xdg_toplevel")]] = line
    next
}
/-> xdg_toplevel[@#][0-9]+\.set_parent\(/ {
    line = substr($0, index($0, "set_parent"))
    p = object(line, "xdg_toplevel")
    parent[window[object($0, "xdg_toplevel")]] = p == "" ? 0 : window[p]
    next
}
/-> xdg_toplevel[@#][0-9]+\.destroy\(/ {
    t = object($0, "xdg_toplevel")
    alive[window[t]] = 0
    delete window[t]
    next
}
/ xdg_toplevel[@#][0-9]+\.configure\(/ && !/->/ {
    arguments($0, a)
    w = window[object($0, "xdg_toplevel")]
    width[w] = a[1] + 0
    height[w] = a[2] + 0
    next
}
/wl_keyboard[@#][0-9]+\.enter\(/ && !/->/ {
    focus = object($0, "wl_surface")
    next
}
/wl_keyboard[@#][0-9]+\.leave\(/ && !/->/ {
    focus = ""
    next
}
END {
    for (w = 1; w <= windows; w++) {
        if (!alive[w])
            continue
        printf "{\"id\":%d,\"name\":\"%s\",\"focused\":%s,\"parent\":%d,\"size\":{\"width\":%d,\"height\":%d}}\n", \
            w, title[w], (focus != "" && surface[w] == focus) ? "true" : "false", parent[w], width[w], height[w]
    }
}
