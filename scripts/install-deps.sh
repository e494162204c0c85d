#!/usr/bin/env bash
# Installs every Debian package Ondrix needs to build, run and test.
# Idempotent: silent and fast when everything is already present.
set -euo pipefail

packages=(
    cmake g++ make pkg-config git
    qtbase5-dev qtbase5-dev-tools qttools5-dev qttools5-dev-tools libqt5svg5-dev libqt5svg5 qt5-image-formats-plugins
    qttranslations5-l10n
    libgraphicsmagick++1-dev graphicsmagick-libmagick-dev-compat
    libtiff-dev libglm-dev libbenchmark-dev zlib1g-dev libpng-dev pngcheck
    libavformat-dev libavcodec-dev libavutil-dev libswscale-dev ffmpeg
    libopencv-photo-dev libopencv-core-dev libopencv-imgproc-dev libopencv-calib3d-dev libopencv-features2d-dev
    libopencv-imgcodecs-dev
    fonts-dejavu-core
    libxcb1-dev
    xvfb xauth x11-utils imagemagick xdotool libxtst6
    libxml2-utils
    librsvg2-bin desktop-file-utils appstream lintian dpkg-dev shared-mime-info man-db
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    sudo=""
    command -v sudo >/dev/null 2>&1 && sudo="sudo "
    echo "Missing packages: ${missing[*]}" >&2
    echo "Run: ${sudo}apt-get update && ${sudo}apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
