#!/bin/bash
# Writes the user guide's pictures (docs/guide/pictures/) from the real program: the diagram from its SVG, and
# screenshots of build/bin/ondrix on a generated fixture project, on an Xvfb display of its own, with a private
# home, so neither the user's settings nor a running Ondrix are touched. Run it again whenever the program's
# look changes, and commit its output.
#   scripts/make-guide-screenshots.sh [BUILD_DIR]
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "${1:-$ROOT/build}" && pwd)
OUT=$ROOT/docs/guide/pictures
for tool in Xvfb xdotool import convert python3; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (bash scripts/install-deps.sh)" >&2; exit 1; }
done

WORK=$(mktemp -d)
XVFB_PID=
APP_PID=
cleanup() {
    if [ -n "$APP_PID" ]; then kill "$APP_PID" 2>/dev/null; wait "$APP_PID" 2>/dev/null || true; fi
    if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null; wait "$XVFB_PID" 2>/dev/null || true; fi
    rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

export HOME=$WORK/home XDG_CONFIG_HOME=$WORK/home/.config XDG_DATA_HOME=$WORK/home/.local/share
export XDG_CACHE_HOME=$WORK/home/.cache XDG_RUNTIME_DIR=$WORK/runtime TMPDIR=$WORK/tmp
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$TMPDIR"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export LANG=C.UTF-8 LC_ALL=C.UTF-8 LANGUAGE=
unset QT_QPA_PLATFORM

convert -density 96 "$OUT/lenticular-diagram.svg" "$OUT/lenticular-diagram.png"

python3 "$ROOT/scripts/make-guide-fixture.py" "$WORK/fixture"
"$BUILD/bin/ondrix-cli" interlace "$WORK/fixture/poster.ondrix" -q

Xvfb -displayfd 3 -screen 0 1280x860x24 -nolisten tcp 3>"$WORK/display" 2>/dev/null &
XVFB_PID=$!
for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$WORK/display")

# Waits until a window of that name is shown; prints its id.
window() {
    timeout 60 xdotool search --sync --onlyvisible --name "$1" | head -1
}
# Saves the window as a PNG no wider than 720 pixels, to fit the guide's page.
shoot() {
    import -window "$1" "$WORK/shot.png"
    convert "$WORK/shot.png" -resize '720x>' -strip PNG24:"$OUT/$2"
}

cd "$WORK/fixture"
"$BUILD/bin/ondrix" "$WORK/fixture/poster.ondrix" >"$WORK/ondrix.log" 2>&1 &
APP_PID=$!
MAIN=$(window '^Ondrix [0-9]')
xdotool windowmove "$MAIN" 0 0 windowsize --sync "$MAIN" 1280 860
# The previews and thumbnails load in the background.
sleep 4
shoot "$MAIN" main-window.png

# Simulate: the fixture's print under the simulated lens sheet, on the Simulation tab. The button is found on the
# screen by its place in the right panel of a window of this size.
xdotool mousemove --window "$MAIN" 1160 316 click 1
sleep 8
shoot "$MAIN" simulation.png

# No window manager runs here: focus the window directly.
xdotool windowfocus --sync "$MAIN" key F1
GUIDE=$(window '^Ondrix User Guide$')
xdotool windowmove "$GUIDE" 0 0 windowsize --sync "$GUIDE" 1000 700
sleep 1
shoot "$GUIDE" guide-window.png
echo "written to $OUT"
