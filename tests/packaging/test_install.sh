#!/bin/sh
# A real install of the build tree into a prefix with a space in it: every
# file lands where the desktop looks for it, the desktop entry, metainfo,
# icon, MIME type and thumbnailer name each other correctly, the installed
# thumbnailer draws a layout with the installed picture set from any folder,
# and the installed launcher finds the installed binary and picture set on
# its own.
#
# Usage: test_install.sh CMAKE BUILD_DIR SOURCE_DIR BINDIR DATADIR
# (BINDIR and DATADIR as the build names them, relative to the prefix)

set -u
cmake=$1
build=$2
source=$3
app_id=org.tessary.Tessary
pictures_set='0.gif 1.gif 2.gif 3.gif 4.gif 5.gif zoduv.gif zoduv0.gif zoduv1.gif zoduv2.gif zoduv3.gif'

work=$(mktemp -d) || exit 1
trap 'rm -rf -- "$work"' EXIT
work=$(cd -P -- "$work" && pwd)
prefix="$work/inst prefix"
failures=0

fail() {
    printf 'FAIL: %s\n' "$1"
    failures=$((failures + 1))
}

if ! "$cmake" --install "$build" --prefix "$prefix" > "$work/install.log" 2>&1; then
    cat "$work/install.log"
    echo "FAIL: cmake --install failed"
    exit 1
fi

bindir=$prefix/$4
datadir=$prefix/$5

[ -x "$bindir/tessary" ] || fail "no executable $bindir/tessary"
[ -x "$bindir/tessary-launcher" ] || fail "no executable $bindir/tessary-launcher"
[ -x "$bindir/tessary-render" ] || fail "no executable $bindir/tessary-render"
for page in tessary tessary-launcher tessary-render; do
    [ -f "$prefix/share/man/man1/$page.1" ] || fail "no manual page $page.1"
done
for name in $pictures_set; do
    cmp -s -- "$source/pictures/$name" "$datadir/tessary/pictures/$name" \
        || fail "picture $name not installed as in the source"
done
desktop=$datadir/applications/$app_id.desktop
metainfo=$datadir/metainfo/$app_id.metainfo.xml
mime_package=$datadir/mime/packages/$app_id.xml
thumbnailer=$datadir/thumbnailers/$app_id.thumbnailer
[ -f "$desktop" ] || fail "no desktop entry $desktop"
[ -f "$metainfo" ] || fail "no metainfo $metainfo"
[ -f "$mime_package" ] || fail "no MIME package $mime_package"
[ -f "$thumbnailer" ] || fail "no thumbnailer entry $thumbnailer"
for size in 32 64 128; do
    icon_file="$datadir/icons/hicolor/${size}x$size/apps/$app_id.png"
    [ -f "$icon_file" ] || fail "no $size-pixel icon"
done

# The names that tie the pieces together.
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -f "$datadir/icons/hicolor/32x32/apps/$icon.png" ] || fail "Icon=$icon names no installed icon"
exec_command=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$bindir/$exec_command" ] || fail "Exec=$exec_command names no installed program"
launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
[ -f "$datadir/applications/$launchable" ] || fail "launchable $launchable names no installed desktop entry"
component_id=$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$metainfo")
[ "$component_id" = "$app_id" ] || fail "metainfo id $component_id is not $app_id"

# The MIME type as the desktop's own tool reads the package into the
# database: layout files by their suffix, and the desktop entry, the
# thumbnailer and the metainfo each naming that type.
mime_type=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$mime_package")
[ "$mime_type" = application/x-tessary-layout ] || fail "the MIME package defines \"$mime_type\""
if XDG_DATA_DIRS=$datadir update-mime-database "$datadir/mime" > "$work/mime.log" 2>&1 && [ ! -s "$work/mime.log" ]; then
    grep -qxF "$mime_type:*.lay" "$datadir/mime/globs" || fail "the MIME database has no *.lay for $mime_type"
    grep -qF '<comment>Tessary layout</comment>' "$datadir/mime/$mime_type.xml" \
        || fail "the MIME database has no comment for $mime_type"
else
    fail "update-mime-database (shared-mime-info) failed on the MIME package: $(cat "$work/mime.log")"
fi
grep -qxF "MimeType=$mime_type;" "$desktop" || fail "the desktop entry does not open $mime_type"
grep -q '^Exec=[^ ]* %f$' "$desktop" || fail "the desktop entry's Exec takes no file: $(grep '^Exec=' "$desktop")"
grep -qxF "MimeType=$mime_type;" "$thumbnailer" || fail "the thumbnailer does not draw $mime_type"
grep -qF "<mediatype>$mime_type</mediatype>" "$metainfo" || fail "the metainfo does not provide $mime_type"

# The thumbnailer run as a file manager runs it: TryExec and Exec found on
# the PATH, %s the size, %i the layout, %o a picture name of the file
# manager's own, from the root folder, with data folders that hold no
# picture set: the install's own set, beside the program, is drawn from,
# without a word.
try_exec=$(sed -n 's/^TryExec=//p' "$thumbnailer")
[ -x "$bindir/$try_exec" ] || fail "TryExec=$try_exec names no installed program"
head -c 1032 /dev/zero > "$work/stage.lay"
thumbnail_command=$(sed -n 's/^Exec=//p' "$thumbnailer" \
    | sed -e 's/%s/256/g' -e "s|%i|$work/stage.lay|g" -e "s|%o|$work/thumbnail|g")
# The command unquoted: split into its words, as the file manager splits it.
(cd / && env -i PATH="$bindir:$PATH" HOME="$work/home" XDG_DATA_HOME="$work/nothing" XDG_DATA_DIRS="$work/nothing" \
    $thumbnail_command) > "$work/thumbnail.out" 2>&1 \
    || fail "the thumbnailer's command failed: $(cat "$work/thumbnail.out")"
[ -s "$work/thumbnail.out" ] && fail "the thumbnailer's command said: $(cat "$work/thumbnail.out")"
# A PNG file's signature, then its header with the width and height: 256 x 256.
png_size=$(od -An -tx1 -N24 "$work/thumbnail" 2> /dev/null | tr -d ' \n')
[ "$png_size" = 89504e470d0a1a0a0000000d494844520000010000000100 ] \
    || fail "the thumbnail is not a 256 x 256 PNG (header $png_size)"

# The installed launcher with its own defaults; the editor is swapped for a
# stand-in that reports where it was started.
cat > "$bindir/tessary" <<'EOF'
#!/bin/sh
printf 'cwd=%s\n' "$(pwd -P)"
EOF
env -i PATH="$PATH" HOME="$work/home" XDG_DATA_HOME="$work/data" \
    "$bindir/tessary-launcher" > "$work/out" 2> "$work/err" \
    || fail "installed launcher failed: $(cat "$work/err")"
layouts="$work/data/tessary/layouts"
grep -qxF "cwd=$layouts" "$work/out" || fail "editor not started in $layouts (got: $(cat "$work/out"))"
for name in $pictures_set; do
    cmp -s -- "$source/pictures/$name" "$layouts/$name" || fail "launcher did not copy $name"
done

[ "$failures" -eq 0 ] || exit 1
echo "install: all files in place under $prefix"
