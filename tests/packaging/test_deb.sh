#!/bin/sh
# The Debian package: packaging/make-deb.sh leaves exactly one package, whose
# files are where a Debian system looks for them, which lintian passes
# without an error, and whose programs work once extracted: tessary-render
# draws, checks, converts and compares layouts, and draws thumbnails with the
# packaged picture set from any folder, and the launcher starts the editor in
# the layouts folder with the picture set copied there.
#
# Usage: test_deb.sh SOURCE_DIR VERSION

set -u
source=$1
version=$2
arch=$(dpkg --print-architecture)
deb_name=tessary_${version}_$arch.deb
pictures_set='0 1 2 3 4 5 zoduv zoduv0 zoduv1 zoduv2 zoduv3'

work=$(mktemp -d) || exit 1
editor=
cleanup() {
    [ -n "$editor" ] && kill "$editor" 2>/dev/null
    rm -rf -- "$work"
}
trap cleanup EXIT
failures=0

fail() {
    printf 'FAIL: %s\n' "$1"
    failures=$((failures + 1))
}

# An old package in the folder is replaced, not kept beside the new one.
mkdir -p "$work/out"
: > "$work/out/tessary_0.9_$arch.deb"
if ! "$source/packaging/make-deb.sh" "$work/out" > "$work/make.log" 2>&1; then
    cat "$work/make.log"
    echo "FAIL: make-deb.sh failed"
    exit 1
fi
[ "$(ls "$work/out")" = "$deb_name" ] || fail "the folder holds $(ls "$work/out" | tr '\n' ' ')instead of $deb_name alone"
deb=$work/out/$deb_name

dpkg-deb -f "$deb" Package Version Architecture Depends > "$work/control"
grep -qx "Package: tessary" "$work/control" || fail "package name: $(cat "$work/control")"
grep -qx "Version: $version" "$work/control" || fail "version: $(cat "$work/control")"
grep -qx "Architecture: $arch" "$work/control" || fail "architecture: $(cat "$work/control")"
grep -q '^Depends: .*libqt6gui6 (>= ' "$work/control" || fail "Depends lacks Qt Gui: $(cat "$work/control")"

dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./||' > "$work/files"
for file in usr/bin/tessary usr/bin/tessary-launcher usr/bin/tessary-render \
    usr/share/applications/org.tessary.Tessary.desktop \
    usr/share/metainfo/org.tessary.Tessary.metainfo.xml \
    usr/share/mime/packages/org.tessary.Tessary.xml \
    usr/share/thumbnailers/org.tessary.Tessary.thumbnailer \
    usr/share/icons/hicolor/32x32/apps/org.tessary.Tessary.png \
    usr/share/icons/hicolor/64x64/apps/org.tessary.Tessary.png \
    usr/share/icons/hicolor/128x128/apps/org.tessary.Tessary.png \
    usr/share/man/man1/tessary.1.gz usr/share/man/man1/tessary-launcher.1.gz \
    usr/share/man/man1/tessary-render.1.gz \
    usr/share/doc/tessary/copyright usr/share/doc/tessary/changelog.gz; do
    grep -qxF "$file" "$work/files" || fail "$file is not in the package"
done
for name in $pictures_set; do
    grep -qxF "usr/share/tessary/pictures/$name.gif" "$work/files" || fail "picture $name.gif is not in the package"
done

# lintian's errors fail; its warnings and notes are shown.
lintian --pedantic "$deb" > "$work/lintian" 2>&1
cat "$work/lintian"
if grep -q '^E: ' "$work/lintian"; then
    fail "lintian reports errors"
fi

root=$work/root
dpkg-deb -x "$deb" "$root"

# The extracted tessary-render, with no display, on the packaged pictures.
mkdir -p "$work/layouts"
head -c 1032 /dev/zero > "$work/layouts/clean.lay"
cp "$work/layouts/clean.lay" "$work/layouts/odd.lay"
printf '\310' | dd of="$work/layouts/odd.lay" bs=1 seek=37 conv=notrunc 2> /dev/null
(
    cd "$work/layouts" &&
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
        "$root/usr/bin/tessary-render" --pictures "$root/usr/share/tessary/pictures" --grid clean.lay clean.png
) > "$work/render.out" 2>&1
status=$?
[ "$status" -eq 0 ] || fail "tessary-render exited with $status: $(cat "$work/render.out")"
# A PNG file's header holds its width and height from byte 16: 768 x 768.
size=$(od -An -tx1 -j16 -N8 "$work/layouts/clean.png" 2> /dev/null | tr -d ' \n')
[ "$size" = "0000030000000300" ] || fail "clean.png is not a 768 x 768 PNG (header $size)"
(cd "$work/layouts" && env -u DISPLAY "$root/usr/bin/tessary-render" --check clean.lay odd.lay) > "$work/check.out" 2>&1
status=$?
[ "$status" -eq 1 ] || fail "--check exited with $status, not 1"
[ "$(cat "$work/check.out")" = "odd.lay: Element 37 is 200. It has been set to 0." ] \
    || fail "--check said: $(cat "$work/check.out")"

# The packaged thumbnailer's command from the root folder, as a file manager
# runs it, with no picture set in the data folders: it draws with the
# packaged set, found beside the program, and says nothing.
(
    cd / && env -i PATH="$root/usr/bin:$PATH" HOME="$work/home" XDG_DATA_HOME="$work/nothing" \
        XDG_DATA_DIRS="$work/nothing" tessary-render --size 128 "$work/layouts/clean.lay" "$work/thumbnail"
) > "$work/thumbnail.out" 2>&1
status=$?
[ "$status" -eq 0 ] && [ ! -s "$work/thumbnail.out" ] \
    || fail "the thumbnail exited with $status: $(cat "$work/thumbnail.out")"
size=$(od -An -tx1 -j16 -N8 "$work/thumbnail" 2> /dev/null | tr -d ' \n')
[ "$size" = "0000008000000080" ] || fail "the thumbnail is not 128 x 128 (header $size)"

# The text form, the diff and the drawing of a folder, from the package: a
# layout made from the text of another, one cell changed, reads as a one-cell
# diff; --out-dir draws on every core with the packaged Qt Concurrent.
render() {
    (cd "$work/layouts" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/tessary-render" "$@")
}
render --text clean.lay > "$work/clean.txt" 2> "$work/text.err" || fail "--text failed: $(cat "$work/text.err")"
sed '5s/^0/3/' "$work/clean.txt" | render --from-text - changed.lay 2> "$work/from.err" \
    || fail "--from-text failed: $(cat "$work/from.err")"
render --diff clean.lay changed.lay > "$work/diff.out" 2>&1
status=$?
[ "$status" -eq 1 ] || fail "--diff exited with $status, not 1"
[ "$(cat "$work/diff.out")" = "cell 0 1: 0 -> 3" ] || fail "--diff said: $(cat "$work/diff.out")"
render --pictures "$root/usr/share/tessary/pictures" --out-dir pictures clean.lay changed.lay > "$work/out.err" 2>&1 \
    || fail "--out-dir failed: $(cat "$work/out.err")"
for name in clean changed; do
    [ -s "$work/layouts/pictures/$name.png" ] || fail "--out-dir left no pictures/$name.png"
done

# The extracted launcher starts the extracted editor in the layouts folder,
# with the picture set copied there, as the desktop entry would.
HOME=$work/home XDG_DATA_HOME= QT_QPA_PLATFORM=offscreen "$root/usr/bin/tessary-launcher" \
    > "$work/launcher.out" 2>&1 &
editor=$!
folder=$work/home/.local/share/tessary/layouts
started=
for _ in $(seq 100); do
    if [ "$(readlink "/proc/$editor/exe")" = "$root/usr/bin/tessary" ]; then
        started=yes
        break
    fi
    sleep 0.1
done
if [ -n "$started" ]; then
    [ "$(readlink "/proc/$editor/cwd")" = "$folder" ] \
        || fail "the editor runs in $(readlink "/proc/$editor/cwd"), not $folder"
    for name in $pictures_set; do
        cmp -s "$source/pictures/$name.gif" "$folder/$name.gif" || fail "$name.gif not copied into $folder"
    done
    sleep 0.5
    kill -0 "$editor" 2> /dev/null || fail "the editor ended at once: $(cat "$work/launcher.out")"
else
    fail "the launcher did not start the extracted editor: $(cat "$work/launcher.out")"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "package, lintian, tessary-render and launcher: all good"
