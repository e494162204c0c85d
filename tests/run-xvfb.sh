#!/usr/bin/env bash
# Runs a test on an X display of its own: Xvfb picks a free display number itself (-displayfd),
# so tests of several build trees or developers never race for one.
set -euo pipefail
fifo_dir=$(mktemp -d)
trap 'rm -rf "$fifo_dir"' EXIT
mkfifo "$fifo_dir/display"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$fifo_dir/display" 2>"$fifo_dir/xvfb.log" &
xvfb=$!
if ! read -r -t 30 number <"$fifo_dir/display"; then
    echo "Xvfb did not start:" >&2
    cat "$fifo_dir/xvfb.log" >&2
    kill "$xvfb" 2>/dev/null || true
    exit 1
fi
status=0
DISPLAY=":$number" "$@" || status=$?
kill "$xvfb" 2>/dev/null || true
wait "$xvfb" 2>/dev/null || true
exit "$status"
