#!/usr/bin/env bash
# Installs the Debian packages the project needs and configures and builds it.
# Usage: scripts/setup.sh [--program-only] BUILD_DIR [extra cmake arguments]
#   --program-only  only what building and running need, and only the program,
#                   the line drivers and the bench are built (no tests, no benchmark)
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source-path=SCRIPTDIR source=lib/steps.sh
source scripts/lib/steps.sh

# build-essential brings dpkg-dev, which builds the package.
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev
  libxcb1-dev
  fonts-liberation2
)
cmake_options=()
if [[ ${1-} == --program-only ]]; then
  shift
  cmake_options=(-DBUILD_TESTING=OFF -DI2CBUS_BUILD_BENCHMARK=OFF)
else
  packages+=(
    libgtest-dev googletest
    xvfb xdotool x11-utils libx11-dev imagemagick tesseract-ocr
    sigrok-cli
    clang libclang-rt-dev clang-format
    lintian desktop-file-utils appstream
  )
fi
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
install_missing() {
  local sudo=""
  [[ $(id -u) == 0 ]] || sudo="sudo"
  $sudo apt-get update -qq &&
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
if ((${#missing[@]})); then
  step "installing ${#missing[@]} Debian packages: ${missing[*]}" install_missing
fi

build_dir=$1
shift
step "configuring $build_dir" cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${cmake_options[@]}" "$@"
step_with_progress "building $build_dir" cmake --build "$build_dir"
