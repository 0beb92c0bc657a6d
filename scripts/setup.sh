#!/usr/bin/env bash
# Installs what the build needs, builds the plug-in in Release and installs it for the user.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$top"

bash scripts/install-packages.sh

jobs="$(nproc 2>/dev/null || echo 4)"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTOR_BUILD_TESTS=OFF -DVANTOR_BUILD_BENCHMARKS=OFF
cmake --build build/release --parallel "$jobs"

# Copies the VST3 and LV2 bundles into ~/.vst3 and ~/.lv2 and names the Standalone program.
if [ ! -f build/release/install-plugin.cmake ]; then
    echo "The build made no plug-in to install (is VANTOR_BUILD_PLUGIN off?)" >&2
    exit 1
fi
cmake -P build/release/install-plugin.cmake
