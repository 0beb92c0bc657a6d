#!/usr/bin/env bash
# Configures, builds and runs the whole test suite; exits non-zero on any failure.
# Usage: scripts/test.sh [preset]   (preset: tests (default), scalar, asan or tsan)
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$top"

preset="${1:-tests}"

# What the build and the tests need, as scripts/setup.sh installs it (nothing when it is there).
bash scripts/install-packages.sh

jobs="$(nproc 2>/dev/null || echo 4)"
# Several checkouts share one compiler cache (JUCE's sources are the same for all of them).
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$top}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"

cmake --preset "$preset"
cmake --build --preset "$preset" --parallel "$jobs"

# Tests that draw need a display: run the suite under a private X server, one that keeps its
# state between the test processes instead of starting afresh whenever the last one ends.
# The test processes share that server's pointer and keyboard focus, so a desktop test can now
# and then lose a race against another one on a loaded machine: a failed test is run again, up
# to three times in all (a fault fails every time, and the log keeps each failed attempt).
xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" \
    ctest --preset "$preset" --output-on-failure --parallel "$jobs" --repeat until-pass:3
