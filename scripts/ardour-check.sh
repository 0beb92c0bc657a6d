#!/usr/bin/env bash
# Runs the built LV2 in Ardour without a window (Ardour's Lua session tool with its dummy audio
# backend, so no audio server is needed): a new session in a temporary folder, a stereo track,
# the plug-in inserted by its identifier, the transport rolled for a second, the plug-in's
# values compared with those of a new instance (its defaults), the session saved, reopened and compared again
# (scripts/ardour-check.lua does the work).
#
# Usage: scripts/ardour-check.sh BUNDLE URI DEFAULTS_PROGRAM
#   BUNDLE             the built vantor.lv2 folder
#   URI                its LV2 identifier
#   DEFAULTS_PROGRAM   prints "identifier value saved" for every parameter of a new instance
#
# Exits 0 when the check passed, 1 when it failed, and 77 (the test suite's "skipped") when
# Ardour is not installed. Ardour, the plug-in and their settings use only the temporary folder.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

if [ $# -ne 3 ]; then
    echo "Usage: $0 BUNDLE URI DEFAULTS_PROGRAM" >&2
    exit 2
fi
bundle="$(cd "$1" && pwd)"
uri="$2"
defaults_program="$3"

ardour_lua=""
for candidate in ardour8-lua ardour7-lua ardour-lua; do
    if command -v "$candidate" >/dev/null 2>&1; then
        ardour_lua="$candidate"
        break
    fi
done
if [ -z "$ardour_lua" ]; then
    echo "Skipped: Ardour's Lua session tool (ardour7-lua, Debian's package ardour) is not installed"
    exit 77
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/vantor-ardour.XXXXXX")"
cleanup() { rm -rf "$work"; }
trap cleanup EXIT

# Only this bundle and the LV2 vocabularies the system ships are visible to Ardour.
mkdir -p "$work/lv2" "$work/home" "$work/support/user" "$work/support/system"
ln -s "$bundle" "$work/lv2/$(basename "$bundle")"
lv2_path="$work/lv2"
for system_folder in /usr/lib/lv2 /usr/local/lib/lv2; do
    if [ -d "$system_folder" ]; then
        lv2_path="$lv2_path:$system_folder"
    fi
done

VANTOR_USER_SUPPORT_DIR="$work/support/user" VANTOR_SYSTEM_SUPPORT_DIR="$work/support/system" HOME="$work/home" \
    "$defaults_program" > "$work/defaults.txt"

echo "== $("$ardour_lua" --version 2>/dev/null | head -n 1 || echo "$ardour_lua"), LV2 $uri"
status=0
env HOME="$work/home" \
    XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache" XDG_DATA_HOME="$work/home/.local/share" \
    VANTOR_USER_SUPPORT_DIR="$work/support/user" VANTOR_SYSTEM_SUPPORT_DIR="$work/support/system" \
    LV2_PATH="$lv2_path" \
    VANTOR_ARDOUR_SESSION="$work/session" VANTOR_LV2_URI="$uri" VANTOR_DEFAULTS="$work/defaults.txt" \
    timeout 240 "$ardour_lua" "$here/ardour-check.lua" < /dev/null > "$work/ardour.log" 2>&1 || status=$?

cat "$work/ardour.log"

if [ "$status" -ne 0 ]; then
    echo "Ardour's session tool exited with $status" >&2
    exit 1
fi
if [ "$(grep '^ardour-check: ' "$work/ardour.log" | tail -n 1)" != "ardour-check: passed" ]; then
    exit 1
fi
