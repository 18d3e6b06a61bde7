# Fresh Debian roots for CI, made with debootstrap from the archive this machine's apt uses.
# Sourced by .ci/run and the scripts it calls.
#
#   root_fresh SUITE DIR   a fresh minbase root of SUITE (bookworm, trixie) in DIR; the first
#                          call per suite runs debootstrap, later ones unpack its result
#   root_run DIR CMD...    CMD as root inside DIR, with /proc, /dev, /dev/pts and /dev/shm
#                          mounted for as long as it runs, and unmounted whatever happens;
#                          one run per root at a time
#   root_remove DIR        unmounts what is left and deletes the root

ROOTS_CACHE=${ROOTS_CACHE:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build-roots}

# The first Debian archive named in the host's apt sources (deb822 or one-line form).
root_mirror() {
    local uri
    uri=$(sed -n 's/^URIs:[[:space:]]*\([^[:space:]]*\).*/\1/p' /etc/apt/sources.list.d/*.sources 2>/dev/null \
        | grep -v -- '-security' | head -n1)
    [ -n "$uri" ] || uri=$(sed -n 's/^deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\([^[:space:]]*\).*/\2/p' \
        /etc/apt/sources.list 2>/dev/null | grep -v -- '-security' | head -n1)
    [ -n "$uri" ] || { echo "no Debian archive in this machine's apt sources" >&2; return 1; }
    echo "$uri"
}

root_fresh() {
    local suite=$1 dir=$2 tarball="$ROOTS_CACHE/$1.tar"
    mkdir -p "$ROOTS_CACHE"
    if [ ! -s "$tarball" ]; then
        local staging="$ROOTS_CACHE/$suite.staging"
        rm -rf "$staging"
        debootstrap --variant=minbase "$suite" "$staging" "$(root_mirror)" >"$ROOTS_CACHE/$suite.log" 2>&1 \
            || { tail -n 20 "$ROOTS_CACHE/$suite.log" >&2; return 1; }
        tar -C "$staging" -cf "$tarball.part" . && mv "$tarball.part" "$tarball"
        rm -rf "$staging"
    fi
    root_remove "$dir"
    mkdir -p "$dir"
    tar -C "$dir" -xf "$tarball"
    cp /etc/resolv.conf "$dir/etc/resolv.conf" 2>/dev/null || true
    # Services stay down inside the root: nothing there may start a daemon on the host.
    printf '#!/bin/sh\nexit 101\n' >"$dir/usr/sbin/policy-rc.d"
    chmod +x "$dir/usr/sbin/policy-rc.d"
}

root_umount() {
    local dir=$1 m
    for m in dev proc; do
        mountpoint -q "$dir/$m" 2>/dev/null && { umount -R "$dir/$m" 2>/dev/null || umount -R -l "$dir/$m"; }
    done
    return 0
}

root_run() {
    local dir=$1
    shift
    if mountpoint -q "$dir/proc" || mountpoint -q "$dir/dev"; then
        echo "root $dir is in use by another run" >&2
        return 1
    fi
    mount -t proc proc "$dir/proc"
    # The host's /dev with its /dev/pts and /dev/shm. As a slave, nothing mounted or unmounted
    # below it here reaches the host, whatever the host's mount propagation.
    mount --rbind /dev "$dir/dev"
    mount --make-rslave "$dir/dev"
    local status=0
    (trap 'root_umount "$dir"' EXIT
        chroot "$dir" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
            PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@") || status=$?
    root_umount "$dir"
    return $status
}

root_remove() {
    local dir=$1
    [ -d "$dir" ] || return 0
    root_umount "$dir"
    # Never follow a mount that is still there into the host.
    if grep -q " $(realpath "$dir")/" /proc/mounts; then
        echo "root $dir still has mounts; not deleting it" >&2
        return 1
    fi
    rm -rf --one-file-system "$dir"
}
