#!/usr/bin/env bash
# Installs the Debian packages that building needs (with "deb", packing the
# Debian package too; with "test", testing everything), where they are
# missing. As root it runs apt-get; otherwise it prints
# the line to run and fails.
set -euo pipefail

build_packages=(cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools libgl-dev libfontconfig-dev fonts-dejavu-core
                libbenchmark-dev libx11-dev)
deb_packages=(dpkg-dev binutils)
test_packages=("${deb_packages[@]}" lintian xvfb xdotool xclip imagemagick x11-utils desktop-file-utils appstream clang libclang-rt-14-dev
               python3 util-linux e2fsprogs fuse3 python3-fuse
               # update-mime-database, which the install check runs on the MIME package.
               shared-mime-info
               # A window manager for the tests of small screens.
               openbox
               # The accessibility test: a session bus, the AT-SPI bus and pyatspi to read it.
               dbus-daemon at-spi2-core python3-pyatspi
               # The real screen reader, whose log tells what a blind user hears.
               orca speech-dispatcher)

wanted=("${build_packages[@]}")
case ${1:-} in
    deb) wanted+=("${deb_packages[@]}") ;;
    test) wanted+=("${test_packages[@]}") ;;
esac

missing=()
for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if ((${#missing[@]} == 0)); then
    exit 0
fi

if [[ $(id -u) -ne 0 ]]; then
    echo "Some packages are missing. Install them with:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
