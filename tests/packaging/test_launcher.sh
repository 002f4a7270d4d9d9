#!/bin/sh
# The menu launcher: makes the layouts folder, copies in the pictures that are
# absent and never one the user already has there, and starts the editor in it.
#
# Usage: test_launcher.sh LAUNCHER PICTURES_DIR

set -u
# absolute, as some cases run from another folder
launcher=$(cd -P -- "$(dirname -- "$1")" && pwd)/$(basename -- "$1")
pictures=$(cd -P -- "$2" && pwd)
pictures_set='0.gif 1.gif 2.gif 3.gif 4.gif 5.gif zoduv.gif zoduv0.gif zoduv1.gif zoduv2.gif zoduv3.gif'

work=$(mktemp -d) || exit 1
trap 'rm -rf -- "$work"' EXIT
work=$(cd -P -- "$work" && pwd)
failures=0

fail() {
    printf 'FAIL: %s\n' "$1"
    failures=$((failures + 1))
}

# A stand-in for the editor: reports where it runs and what it was given.
fake="$work/bin dir/tessary"
mkdir -p -- "$work/bin dir"
cat > "$fake" <<'EOF'
#!/bin/sh
printf 'cwd=%s\n' "$(pwd -P)"
printf 'args=%s\n' "$#"
for argument; do printf 'arg=%s\n' "$argument"; done
EOF
chmod +x "$fake"

# Runs the launcher with a clean environment plus the given assignments;
# its output lands in $work/out, its status in $status.
run() {
    env -i PATH="$PATH" HOME="$work/home" "$@" > "$work/out" 2> "$work/err"
    status=$?
}

expect_started_in() {
    [ "$status" -eq 0 ] || fail "$2: launcher exited with $status: $(cat "$work/err")"
    grep -qxF "cwd=$1" "$work/out" || fail "$2: editor not started in $1 (got: $(cat "$work/out"))"
    grep -qxF "args=0" "$work/out" || fail "$2: editor given arguments"
}

expect_full_set() {
    for name in $pictures_set; do
        cmp -s -- "$pictures/$name" "$1/$name" || fail "$2: $name not copied into $1"
    done
}

# A fresh user with XDG_DATA_HOME set, the folder names holding spaces.
data="$work/data home"
layouts="$data/tessary/layouts"
run XDG_DATA_HOME="$data" "$launcher" --binary "$fake" --pictures "$pictures"
expect_started_in "$layouts" "first start"
expect_full_set "$layouts" "first start"

# The user's own pictures and layouts stay; only the missing picture returns.
printf 'my own picture' > "$layouts/3.gif"
rm -- "$layouts/zoduv.gif"
ln -sf "$work/nowhere" "$layouts/zoduv2.gif"
printf 'stage' > "$layouts/my stage.lay"
run XDG_DATA_HOME="$data" "$launcher" --binary "$fake" --pictures "$pictures"
expect_started_in "$layouts" "second start"
[ ! -s "$work/err" ] || fail "second start complained: $(cat "$work/err")"
[ "$(cat "$layouts/3.gif")" = "my own picture" ] || fail "the user's 3.gif was overwritten"
[ -L "$layouts/zoduv2.gif" ] && [ ! -e "$layouts/zoduv2.gif" ] \
    || fail "a dangling link of the user's was replaced or followed"
[ ! -e "$work/nowhere" ] || fail "the copy went through the user's dangling link"
cmp -s -- "$pictures/zoduv.gif" "$layouts/zoduv.gif" || fail "the missing zoduv.gif was not copied again"
[ "$(cat "$layouts/my stage.lay")" = "stage" ] || fail "a layout file was touched"

# Without XDG_DATA_HOME, or with a relative one, the folder is under HOME.
home_layouts="$work/home/.local/share/tessary/layouts"
run "$launcher" --binary "$fake" --pictures "$pictures"
expect_started_in "$home_layouts" "no XDG_DATA_HOME"
expect_full_set "$home_layouts" "no XDG_DATA_HOME"
rm -rf -- "${work:?}/home"
run XDG_DATA_HOME="relative/data" "$launcher" --binary "$fake" --pictures "$pictures"
expect_started_in "$home_layouts" "relative XDG_DATA_HOME"

# Relative paths are taken from where the launcher is started.
mkdir -p -- "$work/here"
cp -R -- "$pictures" "$work/here/the pictures"
(cd "$work/here" && run "$launcher" --binary "../bin dir/tessary" --pictures "the pictures" \
    --folder "my layouts" && exit "$status")
status=$?
expect_started_in "$work/here/my layouts" "relative paths"
expect_full_set "$work/here/my layouts" "relative paths"

# The defaults of an installed copy: the binary beside the launcher, the
# pictures in ../share/tessary/pictures, also when started through a link.
prefix="$work/the prefix"
mkdir -p -- "$prefix/bin" "$prefix/share/tessary" "$work/elsewhere"
cp -- "$launcher" "$prefix/bin/tessary-launcher"
cp -- "$fake" "$prefix/bin/tessary"
cp -R -- "$pictures" "$prefix/share/tessary/pictures"
ln -s "$prefix/bin/tessary-launcher" "$work/elsewhere/start tessary"
run XDG_DATA_HOME="$work/linked" "$work/elsewhere/start tessary"
expect_started_in "$work/linked/tessary/layouts" "installed defaults through a link"
expect_full_set "$work/linked/tessary/layouts" "installed defaults through a link"

# A missing picture set still starts the editor, which names what is missing.
run XDG_DATA_HOME="$work/no pictures" "$launcher" --binary "$fake" --pictures "$work/absent"
expect_started_in "$work/no pictures/tessary/layouts" "no picture set"
grep -qF "$work/absent" "$work/err" || fail "no word about the missing picture set"

# No binary: a message and a failure, no folder left behind in its place.
run XDG_DATA_HOME="$work/no binary" "$launcher" --binary "$work/absent/tessary" --pictures "$pictures"
[ "$status" -ne 0 ] || fail "a missing binary did not fail"
grep -qF "$work/absent/tessary" "$work/err" || fail "the missing binary is not named"
[ ! -e "$work/no binary" ] || fail "a layouts folder was made for a missing binary"

# A FILE is handed on, made absolute from where the launcher was started
# (the editor starts elsewhere), after "--" so that no name reads as an option.
(cd "$work/here" && run "$launcher" --binary "$fake" --pictures "$pictures" "my stage.lay" && exit "$status")
status=$?
[ "$status" -eq 0 ] || fail "a FILE: launcher exited with $status: $(cat "$work/err")"
[ "$(grep '^arg=' "$work/out")" = "$(printf 'arg=--\narg=%s' "$work/here/my stage.lay")" ] \
    || fail "a FILE was not handed on as an absolute path (got: $(cat "$work/out"))"
run "$launcher" --binary "$fake" --pictures "$pictures" -- "/a/-odd.lay"
grep -qxF "arg=/a/-odd.lay" "$work/out" || fail "a FILE after -- was not handed on"

# A bad option, or a second FILE, is refused.
run "$launcher" --bogus
[ "$status" -eq 2 ] || fail "an unknown option gave status $status"
run "$launcher" --binary "$fake" one.lay two.lay
[ "$status" -eq 2 ] || fail "two FILEs gave status $status"

[ "$failures" -eq 0 ] || exit 1
echo "launcher: all cases passed"
