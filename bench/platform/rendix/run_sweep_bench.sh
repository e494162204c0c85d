#!/usr/bin/env bash
# One run, side by side: the sweep's frames on 1 core (times only) and on 8 cores (times and quality against the
# 500-sample references, kept in CACHE_DIR between runs), with the machine's load before each; then whether the
# frames of both runs are byte-identical. Extra arguments go to both runs (for example --uniform).
set -euo pipefail
cache="${1:?usage: run_sweep_bench.sh CACHE_DIR [bench arguments...]}"
shift
bench="${BENCH:-build/bin/bench_render_sweep}"
out="$(mktemp -d)"
for cpus in 0 0-7; do
    echo "== taskset -c ${cpus}   ($(cut -d' ' -f1-3 /proc/loadavg) load average)"
    extra=()
    [ "${cpus}" = 0 ] && extra=(--no-quality)
    taskset -c "${cpus}" "${bench}" --cache "${cache}" "${extra[@]}" "$@" | tee "${out}/${cpus}.txt"
done
if diff <(grep -o '^[^ ]* frame *[0-9]* .*sha1 [0-9a-f]*' "${out}/0.txt" | sed 's/ [0-9.]* s sha1/ sha1/') \
        <(grep -o '^[^ ]* frame *[0-9]* .*sha1 [0-9a-f]*' "${out}/0-7.txt" | sed 's/ [0-9.]* s sha1/ sha1/') >/dev/null; then
    echo "frames_identical_1_and_8_cores yes"
else
    echo "frames_identical_1_and_8_cores NO"
fi
rm -rf "${out}"
