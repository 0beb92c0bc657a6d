#!/usr/bin/env bash
# Installs what the build needs, builds the plug-in in Release and installs it for the user.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$top"

bash scripts/install-packages.sh

jobs="$(nproc 2>/dev/null || echo 4)"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTOR_BUILD_TESTS=OFF -DVANTOR_BUILD_BENCHMARKS=OFF
cmake --build build/release --parallel "$jobs"

if [ -f build/release/install-plugin.cmake ]; then
    cmake -P build/release/install-plugin.cmake
fi
