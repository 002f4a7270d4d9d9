#!/usr/bin/env bash
# Builds a release build of Tessary with Debian's build flags and packs it
# as one binary package: tessary_<version>_<arch>.deb in OUT_DIR, which is
# made when missing. An older tessary_*.deb in OUT_DIR is replaced, so the
# folder holds exactly one afterwards.
#
# Usage: packaging/make-deb.sh OUT_DIR
# The build folder is build-deb at the top of the source tree (or
# TESSARY_DEB_BUILD_DIR), kept between runs so that a second run only
# rebuilds what changed.
set -euo pipefail

if [[ $# -ne 1 ]]; then
    echo "usage: $0 OUT_DIR" >&2
    exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
packaging=$root/packaging
mkdir -p -- "$1"
out=$(cd -- "$1" && pwd)
build=${TESSARY_DEB_BUILD_DIR:-$root/build-deb}

"$root/scripts/install-deps.sh" deb

# Debian's flags: hardening, and the file prefix mapped away from this folder.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DTESSARY_TESTS=OFF -DTESSARY_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" > /dev/null
cmake --build "$build" -j"$(nproc)"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
[[ -n $version ]] || { echo "make-deb.sh: no project version in $build/CMakeCache.txt" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT
stage=$work/stage
DESTDIR=$stage cmake --install "$build" > /dev/null

# What Debian asks of the files themselves: stripped programs, compressed
# manual pages and changelog, the copyright beside them.
for program in tessary tessary-render; do
    strip --strip-unneeded --remove-section=.comment --remove-section=.note "$stage/usr/bin/$program"
done
gzip -9n "$stage"/usr/share/man/man1/*.1
doc=$stage/usr/share/doc/tessary
install -d "$doc"
install -m 644 "$packaging/deb/copyright" "$doc/copyright"
gzip -9n < "$packaging/deb/changelog" > "$doc/changelog.gz"
find "$stage" -type d -exec chmod 755 {} +
find "$stage" -type f -exec chmod 644 {} +
chmod 755 "$stage"/usr/bin/*

# The libraries the programs link, as package names with versions.
mkdir -p "$work/debian"
printf 'Source: tessary\n\nPackage: tessary\nArchitecture: any\n' > "$work/debian/control"
depends=$(cd "$work" && dpkg-shlibdeps -O -e"$stage/usr/bin/tessary" -e"$stage/usr/bin/tessary-render" 2> /dev/null \
          | sed -n 's/^shlibs:Depends=//p')
[[ -n $depends ]] || { echo "make-deb.sh: dpkg-shlibdeps found no dependencies" >&2; exit 1; }

mkdir -p "$stage/DEBIAN"
(cd "$stage" && find usr -type f -print0 | sort -z | xargs -0 md5sum) > "$stage/DEBIAN/md5sums"
chmod 644 "$stage/DEBIAN/md5sums"
installed_size=$(du -sk --exclude=DEBIAN "$stage" | cut -f1)
cat > "$stage/DEBIAN/control" <<EOF
Package: tessary
Version: $version
Architecture: $arch
Maintainer: The Tessary developers <developers@tessary.org>
Installed-Size: $installed_size
Depends: $depends
Section: editors
Priority: optional
Description: editor for the grid layouts of bonus stages
 Tessary edits the layout of a grid-based bonus stage: a grid of 32 by 32
 cells, each holding one of six cell codes shown as pictures, with the
 start position, the start orientation and the number of rings needed for
 a perfect, kept in a file of 1032 bytes.
 .
 The editor paints with the three mouse buttons, each carrying a tool of
 its own, browses drives, folders and files, and loads, checks, repairs and
 saves layouts, with undo and redo. tessary-render draws layout files as
 pictures and checks them from the command line, without a display.
EOF
chmod 644 "$stage/DEBIAN/control"

rm -f -- "$out"/tessary_*.deb
dpkg-deb --root-owner-group -Zxz --build "$stage" "$out/tessary_${version}_${arch}.deb" > /dev/null
echo "$out/tessary_${version}_${arch}.deb"
