#!/usr/bin/env bash
# A test over a unit that holds an entry with only its German text (nothing to answer
# when the German side is asked), tried with the real program under Xvfb: the test asks
# the two other entries, the review closes the run, and the progress log records 2 of 2.
source "$(dirname "$0")/lib/session.sh"

me=$XDG_DATA_HOME/Wendrel/Users/Clara
log=$me/options/DataTends.dat
stamp=$(date +%d.%m.%y)

start_with_new_account "Clara" "pw1"
lines "v1.00" "i0;01.02.2024;3;00.00.0000" "i1;Halb leer" "i2;" \
    "1<;>M<;>go<;>gehen<;><;>" "2<;>M<;><;>nur Deutsch<;><;>" "3<;>M<;>house<;>Haus<;><;>" >"$me/Halb.wdu"

# The test page: the unit chosen, the order fixed, "S&tart".
test_page_with_unit h
start_run "test"
say "go"
xdotool key Return; sleep 0.4
say "house"
xdotool key Return; sleep 0.4

review_closed review
tr -d '\r' <"$log" | grep -qx "#100,$stamp [0-2][0-9]:[0-5][0-9]" || fail "progress log: $(cat "$log")"
[ ! -f "$me/Halb.wd1" ] || fail "file of unknown entries written: $(cat "$me/Halb.wd1")"
[ ! -s "$errors" ] || fail "errors reported: $(cat "$errors")"
quit_from_login
echo "PASS: a unit with an entry that has nothing to answer is tested over its other entries and reviewed as 2 of 2"
