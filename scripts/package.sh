#!/usr/bin/env bash
# Builds the Debian package build/package/i2cbuscheck_<version>_<arch>.deb:
# the program, the line drivers and the bench built with Debian's build flags
# in build/package/build, and the page built with emscripten in
# build/package/page, installed into a staging folder and packed with
# Debian's own tools: dpkg-shlibdeps finds the dependencies, dpkg-gencontrol
# writes the control file from packaging/debian/, dpkg-deb packs.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib/root.sh
source "$(dirname "$0")/lib/root.sh"
cd "$I2CBUS_ROOT"
# The package's path is the one line on stdout; the steps go to stderr.
# shellcheck source-path=SCRIPTDIR source=lib/steps.sh
source scripts/lib/steps.sh
umask 022
out=$PWD/build/package
build=$out/build

# Hardening, fortified functions and full RELRO, as for any Debian package.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
bash scripts/setup.sh --program-only "$build" -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cflags" \
  -DCMAKE_EXE_LINKER_FLAGS="$ldflags" -DCMAKE_SHARED_LINKER_FLAGS="$ldflags"

# The package's version is the project's; the changelog must name it.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
changelog_version=$(dpkg-parsechangelog -l packaging/debian/changelog -S Version)
if [[ $version != "$changelog_version" ]]; then
  echo "packaging/debian/changelog is at $changelog_version, the project at $version: add an entry" >&2
  exit 1
fi
export SOURCE_DATE_EPOCH
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l packaging/debian/changelog -S Timestamp)

stage=$out/stage
rm -rf "$stage" "$out"/*.deb
step "installing into build/package/stage" env DESTDIR="$stage" cmake --install "$build" --prefix /usr
bash scripts/setup.sh --page "$out/page" -DI2CBUS_SITE_DIR="$out/page/site"
mkdir -p "$stage/usr/share/i2cbuscheck"
cp -r "$out/page/site" "$stage/usr/share/i2cbuscheck/web"
chmod -x "$stage/usr/share/i2cbuscheck/web"/*.wasm
# Debian keeps manual pages and the changelog compressed, the same bytes every time.
find "$stage/usr/share/man" -type f -exec gzip -9n {} +
gzip -9n "$stage/usr/share/doc/i2cbuscheck/changelog"

elf_files=()
while IFS= read -r -d '' file; do
  cmp -s -n 4 "$file" <(printf '\177ELF') && elf_files+=("$file")
done < <(find "$stage/usr" -type f -print0)
# What dh_strip does: no symbols beyond the dynamic ones, no compiler notes.
strip --strip-unneeded --remove-section=.comment --remove-section=.note "${elf_files[@]}"

mkdir "$stage/DEBIAN"
# Both tools read the control file from debian/ of the folder they run in.
write_control() (
  cd packaging &&
    dpkg-shlibdeps -T"$out/substvars" "${elf_files[@]}" &&
    dpkg-gencontrol -P"$stage" -T"$out/substvars" -f"$out/files"
)
step "writing the package's control file" write_control
(cd "$stage" && find usr -type f -print0 | sort -z | xargs -0 md5sum >DEBIAN/md5sums)
step "packing the .deb" dpkg-deb --root-owner-group --build "$stage" "$out"
ls "$out"/i2cbuscheck_*.deb
