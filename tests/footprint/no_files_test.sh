#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Pippanook developers
# SPDX-License-Identifier: MIT

# The game keeps nothing: traced by strace through a round's start, presses
# on the squirrel and the window manager's close, it must write, make or
# remove no file, and open no socket but its display connection. With a
# read-only home folder it must play and close as well as ever.
# Usage: no_files_test.sh PROGRAM X11_PROBE
set -euo pipefail

program=$1
probe=$2

command -v strace >/dev/null || { echo "FAIL: strace is not installed" >&2; exit 1; }
# shellcheck source-path=SCRIPTDIR source=../../testkit/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../testkit/x_session.sh"

# A desktop whose session bus is not running: Qt gives up at once,
# instead of trying to start one, which differs from machine to machine.
bus=$tmp/run/bus

# Starts, plays a little and closes the program run by the command line
# given; the window manager's close must end it with status 0 and no word.
play() {
    x_server
    x_wm
    x_start env "DBUS_SESSION_BUS_ADDRESS=unix:path=$bus" "$@"
    x_play_and_close 2
    ((status == 0)) || fail "exit status $status after the window manager's close"
    [[ ! -s $tmp/game-stderr.log ]] || fail "the program complained: $(cat "$tmp/game-stderr.log")"
}

# Every call that can leave a trace: those on file names and sockets, those
# that change a file through a descriptor (even one opened read-only, for
# its mode, owner, times or attributes) and those that write through one;
# -y names each descriptor's file, so a write to a file shows from one to
# a socket, a pipe or an eventfd.
traced=%file,%network,fchmod,fchown,fsetxattr,fremovexattr,ftruncate,fallocate,ioctl
traced+=,write,writev,pwrite64,pwritev,pwritev2,sendfile,copy_file_range,splice,tee,vmsplice
play strace -ff -qq -y -o "$tmp/trace" -e trace="$traced" -e signal=none "$program"
display=${DISPLAY#:}
x_end

# What Qt does that could touch a file or the network, and why it
# may: extended regular expressions on strace's lines.
allowed=(
    # Qt makes sure that the runtime directory exists; it does, so nothing is made.
    "^mkdir\(\"$tmp/run\", 0700\) = -1 EEXIST"
    # The accessibility bridge asks the session bus for the screen reader's.
    "^connect\([0-9]+<[^>]*>, \{sa_family=AF_UNIX, sun_path=\"$bus\"\}"
    # The display connection, and the program's own pipe for stop signals.
    "^connect\([0-9]+<[^>]*>, \{sa_family=AF_UNIX, sun_path=@?\"/tmp/.X11-unix/X$display\"\}"
    "^socket(pair)?\(AF_UNIX,"
    # Anonymous memory, gone with the program.
    "^[a-z0-9_]+\([0-9]+</memfd:"
    # The program itself, as strace starts it.
    "^execve\(\"$program\""
)
# Files made, changed or removed by name; their mode, owner, times or
# attributes changed by name or by descriptor; data written to a file.
changes='^(open|openat|openat2)\(.*(O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND)|^(creat|mkdir|mkdirat|rename|renameat|renameat2|unlink|unlinkat|rmdir|truncate|link|linkat|symlink|symlinkat|mknod|mknodat)\('
changes+='|^(chmod|fchmod|fchmodat|chown|fchown|lchown|fchownat|utime|utimes|utimensat|futimesat)\('
changes+='|^(setxattr|lsetxattr|fsetxattr|removexattr|lremovexattr|fremovexattr|ftruncate|fallocate)\('
changes+='|^ioctl\(.*FS_IOC_(SET|FSSET)|^(write|writev|pwrite64|pwritev|pwritev2)\([0-9]+</'
changes+='|^(sendfile|copy_file_range|splice|tee|vmsplice)\('
# Sockets and connections of any kind, and any message sent to an address of
# its own, as a log line to /dev/log is.
network='^(socket|socketpair|connect|bind|listen|accept|accept4)\(|^(sendto|sendmsg|sendmmsg)\(.*sa_family='
found=$(cat "$tmp"/trace.* | grep -E "$changes|$network|^execve\(" | grep -vE -f <(printf '%s\n' "${allowed[@]}") || true)
[[ -z $found ]] || fail "the program touched files, the network or other programs:"$'\n'"$found"
echo "PASS (traced): no file written, made or removed; no socket but the display's"

# A home folder the program cannot write to, even when the test runs as root.
mkdir -m 555 "$tmp/readonly"
as_player=(env "HOME=$tmp/readonly")
((EUID != 0)) || as_player=(setpriv --bounding-set '-dac_override,-dac_read_search,-fowner' "${as_player[@]}")
! "${as_player[@]}" touch "$tmp/readonly/probe" 2>/dev/null || fail "cannot make a read-only home folder"
play "${as_player[@]}" "$program"
echo "PASS (read-only home): played and closed with status 0"
