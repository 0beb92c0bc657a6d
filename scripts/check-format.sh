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

if [ "${1:-}" = "--fix" ]; then
    "$formatter" --style=file -i "${files[@]}"
    exit 0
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
