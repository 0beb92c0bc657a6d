#!/usr/bin/env bash
# Checks the project's own C++ files against .clang-format with clang-format 14; exits non-zero
# and lists every file that differs. With --fix, reformats them in place instead.
# Usage: scripts/check-format.sh [--fix]
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$top"

formatter="$(command -v clang-format-14 || command -v clang-format || true)"
if [ -z "$formatter" ] || ! "$formatter" --version | grep -q ' 14\.'; then
    echo "check-format: clang-format 14 is needed (Debian package clang-format-14)" >&2
    exit 2
fi

# The project's own sources: not the build trees, not test data.
mapfile -t files < <(find framework plugin tests bench fuzz \
    -path tests/data -prune -o -type f \( -name '*.h' -o -name '*.cpp' \) -print | sort)

# The code without comments and white space: a reformat must leave it as it is. (clang-format 14
# can pull a closing brace into a line comment before it, which this catches.)
code_of() {
    perl -0777 -pe 's{//[^\n]*}{}g; s{/\*.*?\*/}{}gs; s{\s+}{}g' "$1"
}

if [ "${1:-}" = "--fix" ]; then
    status=0
    formatted="$(mktemp)"
    trap 'rm -f "$formatted"' EXIT

    for file in "${files[@]}"; do
        "$formatter" --style=file "$file" > "$formatted"

        if [ "$(code_of "$file")" != "$(code_of "$formatted")" ]; then
            echo "check-format: clang-format would change the code of $file; left as it is" >&2
            status=1
        elif ! cmp -s "$file" "$formatted"; then
            cat "$formatted" > "$file"
        fi
    done

    exit "$status"
fi

status=0
for file in "${files[@]}"; do
    if ! "$formatter" --style=file --dry-run --Werror "$file" > /dev/null 2>&1; then
        echo "not formatted: $file" >&2
        status=1
    fi
done

if [ "$status" -ne 0 ]; then
    echo "check-format: run scripts/check-format.sh --fix" >&2
fi
exit "$status"
