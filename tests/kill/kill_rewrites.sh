#!/usr/bin/env bash
# The kill test: kill_rewrites.sh DRIVER [ROUNDS]
# Starts the driver (killdriver.cpp) rewriting a 30,000-entry unit, the progress log, the
# schedule of due entries, an option set and the settings file over and over, kills it with SIGKILL at a random
# moment, and checks that every file holds exactly one of its two forms: never missing,
# never partial. ROUNDS times (default 300). Temporary files that the killed rewrites
# leave are counted, not failed.
# Then the lesson manager's renames and moves of units and folders: killed right before
# and right after each file step of a round, and ROUNDS times at a random moment; after
# each kill a login must find every unit with its results in the progress log and its
# lines in the schedule.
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
    # five files.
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

lm=$work/lm
"$driver" lm-prepare "$lm"
cp -a "$lm/data" "$work/lm-start"
restore() { rm -rf "$lm/data" && cp -a "$work/lm-start" "$lm/data"; }
check() { "$driver" lm-check "$lm" || { echo "lesson manager, $1: results lost" >&2; exit 1; }; }
points=0
while :; do
    restore
    # The driver kills itself at the point; "done" when the round has no such point.
    out=$("$driver" lm-run "$lm" $((points + 1)) 2>/dev/null || true)
    [ "$out" = done ] && break
    points=$((points + 1))
    check "killed at step point $points"
done
[ "$points" -gt 20 ] || { echo "lesson manager round has only $points step points" >&2; exit 1; }
for ((round = 1; round <= rounds; round++)); do
    restore
    "$driver" lm-run "$lm" 0 >"$work/out" &
    pid=$!
    while ! grep -q ready "$work/out" 2>/dev/null; do
        kill -0 "$pid" 2>/dev/null || { echo "lesson-manager driver ended early" >&2; exit 1; }
        sleep 0.01
    done
    sleep "0.$(printf '%03d' $((RANDOM % 300)))"
    kill -9 "$pid"
    wait "$pid" 2>/dev/null || true
    check "round $round"
done
echo "kill test, lesson manager: killed at each of $points step points and $rounds random moments; no results lost"
