#!/usr/bin/env bash
# Builds the fuzz targets (into build-asan/: clang with the address and undefined-behaviour
# sanitizers) and runs each for a set time:
#
#   fuzz/run.sh [SECONDS per target, default 300] [TARGET ...]     (all targets by default)
#
# Each target's corpus grows in build-asan/fuzz/corpus/<target>, starting from the small
# real files of fuzz/seeds/<target> and, for the unit readers, tests/data. An input that
# crashes, leaks, hangs (10 s), allocates more than 32 MB at once or sets off a sanitizer
# is kept as build-asan/fuzz/crashes/<target>-*. Prints the executions of each target and
# fails when any target found something.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
shift || true

bash scripts/setup.sh --checks
cmake --build build-asan --target fuzzers -j"$(nproc)" >/dev/null

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for src in fuzz/fuzz_*.cpp; do
        targets+=("$(basename "$src" .cpp)")
    done
fi

out=build-asan/fuzz
mkdir -p "$out/crashes" "$out/logs"
failed=()
summary=()
for target in "${targets[@]}"; do
    corpus=$out/corpus/$target
    mkdir -p "$corpus"
    inputs=("$corpus")
    [ -d "fuzz/seeds/$target" ] && inputs+=("fuzz/seeds/$target")
    case $target in
    fuzz_unitfile | fuzz_unitheaders | fuzz_conversion)
        inputs+=(tests/data/lessonfiles tests/data/study)
        dict=fuzz/dicts/unit.dict
        maxlen=140000 # more than the reader's 64 KB blocks
        ;;
    *)
        dict=fuzz/dicts/${target#fuzz_}.dict
        maxlen=16384
        ;;
    esac
    # A target without a dictionary of its own runs without one.
    [ -f "$dict" ] || dict=
    log=$out/logs/$target.log
    status=0
    # Sanitizer reports end the run (and become crashes); leaks are checked per input.
    ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0 UBSAN_OPTIONS=print_stacktrace=1 \
        "$out/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=32 \
        -max_len="$maxlen" ${dict:+-dict="$dict"} -print_final_stats=1 -artifact_prefix="$out/crashes/$target-" \
        "${inputs[@]}" >"$log" 2>&1 || status=$?
    execs=$(awk '/stat::number_of_executed_units/ { print $2 }' "$log")
    if [ "$status" -ne 0 ]; then
        failed+=("$target")
        summary+=("$target: FAILED after ${execs:-?} executions (exit $status), see $log")
    else
        summary+=("$target: ${execs:-?} executions in ${seconds} s, nothing found")
    fi
done
printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzzing found problems in: ${failed[*]}" >&2
    exit 1
fi
