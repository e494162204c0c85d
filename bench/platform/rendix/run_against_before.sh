#!/usr/bin/env bash
# Today's renderer against the one before adaptive sampling. Builds REV (the last commit without it unless set) in
# a worktree of its own, with a small driver that renders bench_render_sweep's 7 chosen 1080p frames of a sweep at
# 20 samples a pixel and prints their checksums (they equal this build's `bench_render_sweep --uniform` frames).
# Then it times that build and this one's adaptive renders at the given counts alternately, each three times, twice
# over on 8 cores and once on 1 core, with the load average before each. CACHE_DIR is bench_render_sweep's cache.
#   run_against_before.sh CACHE_DIR [--commit REV] [--samples "5 6 9 20"] [--angles "30 40"]
set -euo pipefail
cache="${1:?usage: run_against_before.sh CACHE_DIR [--commit REV] [--samples LIST] [--angles LIST]}"
shift
commit=aca9a95
samples="5 6 9 20"
angles="30 40"
while [ $# -gt 0 ]; do
    case "$1" in
        --commit) commit="$2"; shift 2 ;;
        --samples) samples="$2"; shift 2 ;;
        --angles) angles="$2"; shift 2 ;;
        *) echo "unknown argument $1" >&2; exit 2 ;;
    esac
done
root="$(git rev-parse --show-toplevel)"
bench="${BENCH:-${root}/build/bin/bench_render_sweep}"
work="$(mktemp -d)"
cleanup() {
    git -C "${root}" worktree remove --force "${work}/before" >/dev/null 2>&1 || true
    rm -rf "${work}"
}
trap cleanup EXIT

git -C "${root}" worktree add --detach "${work}/before" "${commit}" >/dev/null
cat >"${work}/before/bench/bench_before.cpp" <<'EOF'
// bench_before PRINT ANGLE RUNS: the 7 chosen 1080p frames of the sweep at 20 samples, median seconds per run.
#include "CyclesRenderer.h"
#include "DefaultSceneFactory.h"
#include "SphericalLens.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const double angle = args.at(2).toDouble();
    const int runs = args.at(3).toInt();
    const double radians = 3.141592653589793 / 180.0;
    // As the video job sweeps them: 2 frames a degree, 60 frames from -15 degrees at 30, 81 from -20 at 40.
    const int frames = angle > 35.0 ? 81 : 60;
    CyclesRenderer renderer(nullptr);
    const SphericalLens lens =
        SphericalLens::lensWithOptimalFocusOnBackPlane(1.57, angle * radians, 1.0 / 60.0, 20.0);
    renderer.setupScene(std::make_unique<DefaultSceneFactory>(lens, 20.0, 6.0, 4.0, args.at(1), 1.0, 0.0,
                                                              QColor(Qt::white), QColor(Qt::black)));
    renderer.setCameraPosition(Position(0.0, 0.0, 20.0));
    renderer.setSamples(20);
    renderer.render(16, 16);
    std::vector<int> chosen = {0, 1, frames / 4, frames / 2, (3 * frames) / 4, frames - 2, frames - 1};
    for (int run = 0; run < runs; ++run) {
        std::vector<double> times;
        for (int frame : chosen) {
            renderer.setCameraRotation((-angle / 2.0 + 0.5 * frame) * radians);
            QElapsedTimer timer;
            timer.start();
            const QImage image = renderer.render(1920, 1080).convertToFormat(QImage::Format_RGB32);
            times.push_back(timer.nsecsElapsed() * 1e-9);
            if (run == 0) {
                QCryptographicHash hash(QCryptographicHash::Sha1);
                for (int row = 0; row < image.height(); ++row)
                    hash.addData(reinterpret_cast<const char*>(image.constScanLine(row)), image.width() * 4);
                std::printf("before frame %2d sha1 %s\n", frame, hash.result().toHex().left(12).constData());
            }
        }
        std::sort(times.begin(), times.end());
        std::printf("before uniform 20 median %.3f s\n", times[times.size() / 2]);
        std::fflush(stdout);
    }
}
EOF
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S "${work}/before" -B "${work}/before/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
cmake --build "${work}/before/build" -j"$(nproc)" --target bench_before >/dev/null
before="${work}/before/build/bin/bench_before"

"${bench}" --cache "${cache}" --no-quality --only 360p --angle 30 --samples 1 >/dev/null 2>&1 # writes the print
print="${cache}/sweep-print.png"
for angle in ${angles}; do
    "${before}" "${print}" "${angle}" 1 2>/dev/null | grep sha1 | sed "s/^/${angle}deg /"
done
for cpus in 0-7 0; do
    passes=2
    runs=3
    [ "${cpus}" = 0 ] && passes=1 && runs=1
    for angle in ${angles}; do
        for pass in $(seq "${passes}"); do
            echo "== taskset -c ${cpus}, ${angle} deg, pass ${pass} ($(cut -d' ' -f1 /proc/loadavg) load average)"
            taskset -c "${cpus}" "${before}" "${print}" "${angle}" "${runs}" 2>/dev/null | grep median | tr '\n' ' '
            echo
            for n in ${samples}; do
                printf 'now adaptive %s median' "${n}"
                for _ in $(seq "${runs}"); do
                    taskset -c "${cpus}" "${bench}" --cache "${cache}" --no-quality --only 1080p --angle "${angle}" \
                        --samples "${n}" 2>/dev/null | grep median_seconds | sed 's/.*frame//' | tr -d '\n'
                done
                echo
            done
            printf 'now uniform 20 median'
            taskset -c "${cpus}" "${bench}" --cache "${cache}" --no-quality --only 1080p --angle "${angle}" \
                --uniform 2>/dev/null | grep median_seconds | sed 's/.*frame//'
        done
    done
done
