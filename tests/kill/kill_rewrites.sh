#!/usr/bin/env bash
# The kill test: kill_rewrites.sh DRIVER [ROUNDS]
# Starts the driver (killdriver.cpp) rewriting a 30,000-entry unit, the progress log, an
# option set and the settings file over and over, kills it with SIGKILL at a random
# moment, and checks that every file holds exactly one of its two forms: never missing,
# never partial. ROUNDS times (default 300). Temporary files that the killed rewrites
# leave are counted, not failed.
set -euo pipefail
driver=$1
rounds=${2:-300}
work=$(mktemp -d)
trap 'kill -9 "${pid:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT

"$driver" prepare "$work"
mapfile -t files <"$work/files"
declare -A found=()
for ((round = 1; round <= rounds; round++)); do
    "$driver" run "$work" >"$work/out" &
    pid=$!
    while ! grep -q ready "$work/out" 2>/dev/null; do
        kill -0 "$pid" 2>/dev/null || { echo "driver ended early" >&2; exit 1; }
        sleep 0.01
    done
    # A random moment within the first 600 ms of rewriting: several full rounds of the
    # four files.
    sleep "0.$(printf '%03d' $((RANDOM % 600)))"
    kill -9 "$pid"
    wait "$pid" 2>/dev/null || true
    for f in "${files[@]}"; do
        name=$(basename "$f")
        if [ ! -e "$f" ]; then
            echo "round $round: $name is missing" >&2
            exit 1
        elif cmp -s "$f" "$work/expect/$name.1"; then
            found[$name.1]=$((${found[$name.1]:-0} + 1))
        elif cmp -s "$f" "$work/expect/$name.2"; then
            found[$name.2]=$((${found[$name.2]:-0} + 1))
        else
            echo "round $round: $name is neither its old nor its new form ($(stat -c %s "$f") bytes)" >&2
            exit 1
        fi
    done
done
leftovers=$(find "$work/data" "$work/config" -type f -name '*.??????' | wc -l)
summary=""
for f in "${files[@]}"; do
    name=$(basename "$f")
    summary+=" $name: ${found[$name.1]:-0} first/${found[$name.2]:-0} second form;"
done
echo "kill test: $rounds kills, every file whole after each.$summary temporary files left: $leftovers"
