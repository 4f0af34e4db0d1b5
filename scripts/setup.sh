#!/usr/bin/env bash
# Installs the Debian packages the project needs and configures and builds it.
# Usage: scripts/setup.sh [--program-only | --page | --windows] BUILD_DIR [extra cmake arguments]
#   --program-only  only what building and running need, and only the program,
#                   the line drivers and the bench are built (no tests, no benchmark)
#   --page          the page instead: the program for the browser, built with
#                   emscripten (as a Release build) into BUILD_DIR/site (or I2CBUS_SITE_DIR)
#   --windows       Windows programs with MinGW-w64 (scripts/windows.sh passes
#                   the toolchain file) and NSIS for their installer, and wine
#                   for their tests
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib/root.sh
source "$(dirname "$0")/lib/root.sh"
cd "$I2CBUS_ROOT"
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
configure=(cmake)
if [[ ${1-} == --program-only ]]; then
  shift
  cmake_options=(-DBUILD_TESTING=OFF -DI2CBUS_BUILD_BENCHMARK=OFF)
elif [[ ${1-} == --page ]]; then
  shift
  packages=(cmake ninja-build emscripten python3)
  configure=(emcmake cmake)
  # The page is built for speed wherever it is built: served, packaged, tested, measured.
  cmake_options=(-DCMAKE_BUILD_TYPE=Release)
  # Debian's emcc runs its tools with the node it finds, which looks for
  # their modules where Debian installs them.
  export NODE_PATH=/usr/share/nodejs
elif [[ ${1-} == --windows ]]; then
  shift
  packages=(cmake ninja-build g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix googletest nsis
    wine wine64 gcc python3 unzip xvfb xdotool)
else
  packages+=(
    libgtest-dev googletest
    xvfb xdotool x11-utils libx11-dev imagemagick tesseract-ocr
    sigrok-cli
    clang libclang-rt-dev clang-format
    lintian desktop-file-utils appstream
    emscripten chromium
  )
  # The page's tests run on Node; one that did not come from Debian stays.
  command -v node > /dev/null || packages+=(nodejs npm)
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
step "configuring $build_dir" "${configure[@]}" -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${cmake_options[@]}" "$@"
step_with_progress "building $build_dir" cmake --build "$build_dir"
