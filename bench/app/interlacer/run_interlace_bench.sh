#!/usr/bin/env bash
# One run, side by side: the card and the poster on 1 core and on 8 cores (PAIRS pairs, default 3), the banner
# on 8 cores, cancels in every phase, then the files checked and compared.
# Usage: run_interlace_bench.sh WORK_DIR [REFERENCE_BIN_DIR]
#   WORK_DIR receives the generated pictures (kept for later runs) and the prints.
#   REFERENCE_BIN_DIR, when given, holds another build's interlace_job whose prints the new ones are compared with.
set -euo pipefail
work="${1:?usage: $0 WORK_DIR [REFERENCE_BIN_DIR]}"
reference="${2:-}"
bin="${BIN:-build/bin}"
pairs="${PAIRS:-3}"
mkdir -p "${work}/card" "${work}/poster"
[ -n "$(ls "${work}/card")" ] ||
    "${bin}/interlace_job" --generate 10 --source 1500x1000 --pictures-into "${work}/card" >/dev/null
[ -n "$(ls "${work}/poster")" ] ||
    "${bin}/interlace_job" --generate 24 --source 6000x4000 --pictures-into "${work}/poster" >/dev/null
card=("${work}"/card/*)
poster=("${work}"/poster/*)
card_args=(--width 6 --height 4 --lpi 60 --margin-width 0.25 --margin-height 0.25)
poster_args=(--width 24 --height 36 --lpi 40 --margin-width 0.5 --margin-height 0.5 --stretch)
banner_args=(--width 48 --height 68 --lpi 40 --margin-width 0.5 --margin-height 0.5 --stretch)
load() { cut -d' ' -f1 /proc/loadavg; }
job() { "$@" 2>&1 | grep -E '^(phase|total|peak_rss_kb|cancel|output_exists)' | tr '\n' ' '; echo; }

echo "== start $(date +%T), load average $(cut -d' ' -f1-3 /proc/loadavg)"
for pair in $(seq "${pairs}"); do
    for cpus in 0 0-7; do
        echo -n "card, taskset -c ${cpus}, load $(load): "
        job taskset -c "${cpus}" "${bin}/interlace_job" "${card_args[@]}" --output "${work}/card-${cpus}.png" "${card[@]}"
    done
    for cpus in 0 0-7; do
        echo -n "poster, taskset -c ${cpus}, load $(load): "
        job taskset -c "${cpus}" "${bin}/interlace_job" "${poster_args[@]}" --output "${work}/poster-${cpus}.png" "${poster[@]}"
    done
done
echo -n "banner, taskset -c 0-7, load $(load): "
job taskset -c 0-7 "${bin}/interlace_job" "${banner_args[@]}" --output "${work}/banner.png" "${poster[@]}"
for after in 0.02 0.05 0.3 0.8 1.5 2.6; do
    echo -n "poster, taskset -c 0-7, cancelled after ${after} s: "
    rm -f "${work}/cancelled.png"
    job taskset -c 0-7 "${bin}/interlace_job" "${poster_args[@]}" --cancel-after "${after}" \
        --output "${work}/cancelled.png" "${poster[@]}"
done

echo "== files"
ls -l "${work}"/card-0-7.png "${work}"/poster-0-7.png "${work}"/banner.png | awk '{print $5, $9}'
if command -v pngcheck >/dev/null; then pngcheck "${work}"/card-0-7.png "${work}"/poster-0-7.png "${work}"/banner.png; fi
echo "card, 1 core against 8 cores: $(cmp -s "${work}/card-0.png" "${work}/card-0-7.png" && echo identical bytes || echo DIFFERENT)"
echo "poster, 1 core against 8 cores: $(cmp -s "${work}/poster-0.png" "${work}/poster-0-7.png" && echo identical bytes || echo DIFFERENT)"
if [ -n "${reference}" ]; then
    "${reference}/interlace_job" "${card_args[@]}" --output "${work}/card-reference.png" "${card[@]}" >/dev/null 2>&1
    "${reference}/interlace_job" "${poster_args[@]}" --output "${work}/poster-reference.png" "${poster[@]}" >/dev/null 2>&1
    echo "card against the reference: $("${bin}/png_compare" "${work}/card-reference.png" "${work}/card-0-7.png" | tr '\n' ' ')"
    echo "poster against the reference: $("${bin}/png_compare" "${work}/poster-reference.png" "${work}/poster-0-7.png" | tr '\n' ' ')"
fi
echo "== end $(date +%T), load average $(cut -d' ' -f1-3 /proc/loadavg)"
