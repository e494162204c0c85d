#!/usr/bin/env bash
# 12 views from a generated 6000 x 4000 pair on 1 core and on 8 cores in one run, as PNG and as JPEG; the views
# of both runs compared byte for byte; then cancels at several moments of a run on 8 cores.
# Usage: run_views_bench.sh WORK_DIR   (the pair is kept there for later runs)
set -euo pipefail
work="${1:?usage: $0 WORK_DIR}"
bin="${BIN:-build/bin}"
[ -f "${work}/pair/left.jpg" ] || "${bin}/views_job" --generate "${work}/pair" --size 6000x4000
echo "== start $(date +%T), load average $(cut -d' ' -f1-3 /proc/loadavg)"
for format in png jpeg; do
    for cpus in 0 0-7; do
        rm -rf "${work}/views-${format}-${cpus}"
        echo -n "${format}, taskset -c ${cpus}: "
        /usr/bin/time -f "time_max_rss_kb %M" taskset -c "${cpus}" "${bin}/views_job" --left "${work}/pair/left.jpg" \
            --right "${work}/pair/right.jpg" --count 12 --format "${format}" --output "${work}/views-${format}-${cpus}" 2>&1 |
            grep -E '^(seconds|peak_rss_kb|state|time_max_rss_kb)' | tr '\n' ' '
        echo
    done
    echo "${format}, 1 core against 8 cores: $(diff -rq "${work}/views-${format}-0" "${work}/views-${format}-0-7" >/dev/null && echo identical bytes || echo DIFFERENT)"
done
for after in 0.3 1.0 2.0 4.0 7.0; do
    rm -rf "${work}/cancelled"
    echo -n "png, taskset -c 0-7, cancelled after ${after} s: "
    taskset -c 0-7 "${bin}/views_job" --left "${work}/pair/left.jpg" --right "${work}/pair/right.jpg" --count 12 \
        --cancel-after "${after}" --output "${work}/cancelled" 2>&1 | grep -E '^(cancel|files_left|state)' | tr '\n' ' '
    echo
done
echo "== end $(date +%T), load average $(cut -d' ' -f1-3 /proc/loadavg)"
