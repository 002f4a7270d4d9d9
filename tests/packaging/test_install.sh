#!/bin/sh
# A real install of the build tree into a prefix with a space in it: every
# file lands where the desktop looks for it, the desktop entry, metainfo and
# icon name each other correctly, and the installed launcher finds the
# installed binary and picture set on its own.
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
[ -f "$desktop" ] || fail "no desktop entry $desktop"
[ -f "$metainfo" ] || fail "no metainfo $metainfo"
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
