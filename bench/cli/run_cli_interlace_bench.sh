#!/usr/bin/env bash
# The poster printed by ondrix-cli against interlace_job on the same pictures, taking turns (PAIRS pairs,
# default 3), on 8 cores; then the two prints compared byte for byte.
# Usage: run_cli_interlace_bench.sh WORK_DIR
#   WORK_DIR holds the poster's pictures (made as run_interlace_bench.sh makes them, kept for later runs),
#   the project, its settings and the prints.
set -euo pipefail
work="$(realpath -m "${1:?usage: $0 WORK_DIR}")"
bin="${BIN:-build/bin}"
pairs="${PAIRS:-3}"
mkdir -p "${work}/poster"
[ -n "$(ls "${work}/poster")" ] ||
    "${bin}/interlace_job" --generate 24 --source 6000x4000 --pictures-into "${work}/poster" >/dev/null
poster=("${work}"/poster/*)

# The poster's values: 24 x 36 inches at 720 pixels per inch, 40 lenses per inch, 0.5 inch margins inside the page,
# fit, linear curve of weight 1, no bokeh, no side pictures, stretched to the page's height.
{
    echo '<?xml version="1.0" encoding="UTF-8"?>'
    echo '<project created="2026-01-01T00:00:00"><print>'
    echo '<opticalPitch>40</opticalPitch><horizontalResolution>720</horizontalResolution>'
    echo '<verticalResolution>720</verticalResolution><width>24</width><height>36</height>'
    echo '<layoutOption>FIT</layoutOption><marginsPosition>INSIDE</marginsPosition>'
    echo '<marginWidth>0.5</marginWidth><marginHeight>0.5</marginHeight>'
    echo '<image><bokehEnabled>false</bokehEnabled><transitionCurveWeight>1</transitionCurveWeight>'
    echo '<transitionCurveType>PIECEWISE</transitionCurveType><sideImagesToBlend>0</sideImagesToBlend><files>'
    for picture in "${poster[@]}"; do echo "<file enabled=\"true\">${picture}</file>"; done
    echo '</files></image></print></project>'
} >"${work}/poster.ondrix"
printf '[General]\ninterlacerToKeepHeight=false\nsystemTmpDir=%s\n' "${work}" >"${work}/settings.ini"
job_args=(--width 24 --height 36 --lpi 40 --hres 720 --vres 720 --margin-width 0.5 --margin-height 0.5 --layout FIT
    --weight 1 --type LINEAR --side 0 --stretch)

# Wall and processor seconds: on a shared machine the second says more about the job itself.
seconds() { /usr/bin/time -f 'elapsed %e s, cpu %U+%S s' "$@" 2>&1 >/dev/null | tail -1; }
echo "== start $(date +%T), load average $(cut -d' ' -f1-3 /proc/loadavg)"
for pair in $(seq "${pairs}"); do
    echo "interlace_job: $(seconds taskset -c 0-7 "${bin}/interlace_job" "${job_args[@]}" \
        --output "${work}/poster-job.png" "${poster[@]}")"
    echo "ondrix-cli: $(seconds taskset -c 0-7 "${bin}/ondrix-cli" interlace "${work}/poster.ondrix" \
        -o "${work}/poster-cli.png" -q --settings "${work}/settings.ini")"
done
echo "prints: $(cmp -s "${work}/poster-job.png" "${work}/poster-cli.png" && echo identical bytes || echo DIFFERENT)"
echo "== end $(date +%T), load average $(cut -d' ' -f1-3 /proc/loadavg)"
