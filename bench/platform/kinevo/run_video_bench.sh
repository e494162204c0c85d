#!/usr/bin/env bash
# One run, side by side: the video frame figures on 1 core and on 8 cores, with the machine's load before each.
set -euo pipefail
bench="${1:-build/bin/bench_video_frame}"
for cpus in 0 0-7; do
    echo "== taskset -c ${cpus}   ($(cut -d' ' -f1-3 /proc/loadavg) load average)"
    extra=()
    [ "${cpus}" = 0 ] && extra=(--no-quality)
    taskset -c "${cpus}" "${bench}" "${extra[@]}"
done
