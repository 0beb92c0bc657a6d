#!/usr/bin/env bash
# Builds the libFuzzer targets (CMake preset "fuzz": clang with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for a bounded time, starting from its committed seed
# corpus (fuzz/corpus/<target>) and regression inputs (tests/data/fuzz-regressions/<target>).
#
# Usage: scripts/fuzz.sh [target...]          (default: every target)
#   VANTOR_FUZZ_SECONDS   seconds per target (default 60)
#   VANTOR_FUZZ_TIMEOUT   seconds one input may take before it counts as a hang (default 1)
#
# Any crash, sanitizer report, failed check, leak or hang fails the run; the input that caused
# it is copied into tests/data/fuzz-regressions/<target>/, where the test suite replays it
# once it is committed. New inputs the fuzzer finds stay in build/fuzz/corpus/<target>. The
# summary gives each target's executions and executions per second.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$top"

seconds="${VANTOR_FUZZ_SECONDS:-60}"
timeout="${VANTOR_FUZZ_TIMEOUT:-1}"
jobs="$(nproc 2>/dev/null || echo 4)"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$top}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"

all_targets=(preset_file midi_mapping_file host_state preset_folder host_state_render midi_input host_parameters)
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=("${all_targets[@]}")
fi

cmake --preset fuzz
cmake --build --preset fuzz --parallel "$jobs"

# Reports abort the input; leaks are looked for after every input.
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:symbolize=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# Runs one target; its log is build/fuzz/<target>.log.
run_target() {
    local target="$1"
    local program="build/fuzz/fuzz/fuzz_$target"
    local work="build/fuzz/corpus/$target"
    local artifacts="build/fuzz/artifacts/$target"
    local regressions="tests/data/fuzz-regressions/$target"
    local log="build/fuzz/$target.log"
    rm -rf "$artifacts"
    mkdir -p "$work" "$artifacts"

    local inputs=("$work" "fuzz/corpus/$target")
    if [ -d "$regressions" ]; then
        inputs+=("$regressions")
    fi

    # Inputs stay small (the seeds are a few kilobytes; larger regression inputs are cut).
    local options=(-max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb=2048 -max_len=8192 -print_final_stats=1
                   -artifact_prefix="$artifacts/")
    case "$target" in
        preset_file|midi_mapping_file|host_state|preset_folder|host_state_render) options+=(-dict=fuzz/dictionaries/xml.dict) ;;
    esac

    # The targets make their temporary folders (the preset files they load, the preferences)
    # under TMPDIR: each run gets its own, in memory where the system has a folder for that.
    local run_tmp
    if [ -d /dev/shm ] && [ -w /dev/shm ]; then
        run_tmp="$(mktemp -d -p /dev/shm vantor-fuzz.XXXXXX)"
    else
        run_tmp="$(mktemp -d)"
    fi
    local status=0
    TMPDIR="$run_tmp" "$program" "${options[@]}" "${inputs[@]}" > "$log" 2>&1 || status=$?
    rm -rf "$run_tmp"
    echo "$status" > "build/fuzz/$target.status"
}

for target in "${targets[@]}"; do
    if [ ! -x "build/fuzz/fuzz/fuzz_$target" ]; then
        echo "No fuzz target '$target' (known: ${all_targets[*]})" >&2
        exit 2
    fi
done

# The targets run side by side, each on one core.
echo "== fuzzing ${targets[*]} for ${seconds}s each"
pids=()
for target in "${targets[@]}"; do
    rm -f "build/fuzz/$target.status"
    run_target "$target" &
    pids+=($!)
done
for pid in "${pids[@]}"; do
    wait "$pid" || true
done

failed=()
summary=()
for target in "${targets[@]}"; do
    log="build/fuzz/$target.log"
    artifacts="build/fuzz/artifacts/$target"
    regressions="tests/data/fuzz-regressions/$target"
    status="$(cat "build/fuzz/$target.status" 2>/dev/null || echo 1)"
    executions="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1 || true)"
    per_second="$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1 || true)"
    found=("$artifacts"/*)

    if [ "$status" -ne 0 ] || [ -e "${found[0]}" ]; then
        echo "== $target failed (exit $status):" >&2
        tail -n 60 "$log" >&2
        mkdir -p "$regressions"
        for input in "${found[@]}"; do
            [ -e "$input" ] || continue
            cp "$input" "$regressions/"
            echo "Kept $regressions/$(basename "$input"): commit it with the fix" >&2
        done
        failed+=("$target")
        summary+=("$(printf '%-18s FAILED after %s executions, %s/s (log: %s)' "$target:" "${executions:-?}" "${per_second:-?}" "$log")")
    else
        summary+=("$(printf '%-18s %8s executions, %6s/s, no failure' "$target:" "${executions:-?}" "${per_second:-?}")")
    fi
done

echo "== fuzzing summary"
printf '%s\n' "${summary[@]}"

if [ ${#failed[@]} -ne 0 ]; then
    echo "Fuzzing found faults in: ${failed[*]}" >&2
    exit 1
fi
