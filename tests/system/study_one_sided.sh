#!/usr/bin/env bash
# A test over a unit that holds an entry with only its German text (nothing to answer
# when the German side is asked), tried with the real program under Xvfb: the test asks
# the two other entries, the review closes the run, and the progress log records 2 of 2.
source "$(dirname "$0")/lib/session.sh"

me=$XDG_DATA_HOME/Wendrel/Users/Clara
log=$me/options/DataTends.dat
stamp=$(date +%d.%m.%y)
lines() { for l in "$@"; do printf '"%b"\r\n' "$l"; done; }

page_click() { xdotool mousemove $((px + 80 + $1)) $((py + 16 + $2)) click 1; sleep 0.3; }
say() { xdotool type --delay 20 "$1"; xdotool key Return; sleep 0.4; }
main_active() { wait_until '[ "$(xdotool getactivewindow 2>/dev/null)" = "$main" ]' || fail "main window not active ($1)"; }

"$exe" >"$work/program.log" 2>&1 &
program=$!
main=$(wait_window "^Harlund's Wendrel 0\.20$" "$program") || fail "no main window"
new_account "Clara" "pw1"
decline_collection "Clara"
lines "v1.00" "i0;01.02.2024;3;00.00.0000" "i1;Halb leer" "i2;" \
    "1<;>M<;>go<;>gehen<;><;>" "2<;>M<;><;>nur Deutsch<;><;>" "3<;>M<;>house<;>Haus<;><;>" >"$me/Halb.wdu"

# The test page: the unit chosen, the order fixed, "S&tart".
side 144
xdotool windowactivate --sync "$main" key alt+h
manager=$(wait_window "^Lektionen verwalten$") || fail "lesson manager not opened"
sleep 0.5
xdotool windowactivate --sync "$manager" key --delay 80 h Return
wait_gone "^Lektionen verwalten$" || fail "manager still open"
main_active "after choosing the unit"
page_click 28 343                     # "Fest vorgegebene"
xdotool key alt+t
study=$(wait_window "^Harlund's Wendrel\$" "$program") || fail "no study window"
sleep 0.4
say "go"
xdotool key Return; sleep 0.4
say "house"
xdotool key Return; sleep 0.4

review=$(wait_window "^Abschlussbesprechung$") || fail "no review: the run ended early ($(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|'))"
xdotool windowactivate --sync "$review" key Return
wait_gone "^Abschlussbesprechung$" || fail "review stayed"
wait_gone "^Harlund's Wendrel\$" || fail "study window stayed after the review"
main_active "after the test"
tr -d '\r' <"$log" | grep -qx "#100,$stamp [0-2][0-9]:[0-5][0-9]" || fail "progress log: $(cat "$log")"
[ ! -f "$me/Halb.wd1" ] || fail "file of unknown entries written: $(cat "$me/Halb.wd1")"
[ ! -s "$errors" ] || fail "errors reported: $(cat "$errors")"
quit_from_login
echo "PASS: a unit with an entry that has nothing to answer is tested over its other entries and reviewed as 2 of 2"
