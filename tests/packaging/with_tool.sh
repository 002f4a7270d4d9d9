#!/bin/sh
# Runs a tool, or fails naming the Debian package that provides it.
# Usage: with_tool.sh TOOL PACKAGE [ARGUMENTS...]
tool=$1
package=$2
shift 2
if ! command -v "$tool" > /dev/null 2>&1; then
    echo "$tool is missing: apt-get install $package"
    exit 1
fi
exec "$tool" "$@"
