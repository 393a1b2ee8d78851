#!/usr/bin/env bash
# A wrong answer, the end of a test with Escape, the review's list of missed entries and
# their practice, and a learning card that hides its answer, tried with the real program
# under Xvfb. Two wrong answers are shown letter by letter; Escape asks "Abfrage beenden?"
# and "Nein" (Enter) goes on; Escape again with "Ja" ends the test after three of four
# entries, and the review lists the two missed ones; "Nicht gewusste üben" asks them again
# and the practice's review records nothing. The progress log then holds the one result
# of the three entries judged, and no file of unknown entries was written. On the
# learning page the choice "Lösung erst auf Tastendruck oder Klick zeigen" makes the card
# wait for the space bar.
#
# With SHOTS=<folder> (and ImageMagick's import) the screen is saved at each step.
source "$(dirname "$0")/lib/session.sh"

me=$XDG_DATA_HOME/Wendrel/Users/Clara
log=$me/options/DataTends.dat
stamp=$(date +%d.%m.%y)
# The question box has the program's title, as the study window has: it is the active
# window that is not the study window.
question_open() { wait_until '[ "$(xdotool getactivewindow 2>/dev/null)" != "$study" ]' || fail "no question ($1)"; }
question_gone() { wait_until '[ "$(xdotool getactivewindow 2>/dev/null)" = "$study" ]' || fail "question stayed ($1)"; }

start_with_new_account "Clara" "pw1"
lines "v1.00" "i0;01.02.2024;4;00.00.0000" "i1;Vergleich" "i2;" \
    "1<;>M<;>house<;>Haus<;><;>" "2<;>M<;>brave, bold<;>tapfer<;><;>" "3<;>M<;>dog<;>Hund<;><;>" \
    "4<;>M<;>tree<;>Baum<;><;>" >"$me/Vergleich.wdu"

# The test page: the unit chosen, the order fixed, one meaning enough, "S&tart".
test_page_with_unit v
page_click 368 69                     # "Eine Bedeutung erforderlich"
start_run "test"

say "huose"
shot 01_compare_swap
press Return
say "bodl"
shot 02_compare_meanings
press Return

# Escape asks; Enter answers "Nein" and the entry stays.
press Escape
question_open "first Escape"
shot 03_end_question
press Return
question_gone "Nein"
say "dog"
press Return
press Escape
question_open "second Escape"
press alt+j
review=$(wait_window "^Abschlussbesprechung$") || fail "no review after Escape"
sleep 0.5
shot 04_review_missed
# "Nicht gewusste üben" at the bottom left, at (8, 421) in the window.
xdotool mousemove --window "$review" 30 433 click 1
wait_gone "^Abschlussbesprechung$" || fail "review stayed after practising was asked for"
sleep 0.5
shot 05_practice
say "house"
press Return
say "bold"
press Return
review_closed 06_practice_review

# One result: 1 right of the 3 entries judged; the practice added none.
results=$(tr -d '\r' <"$log" | grep -c '^#')
[ "$results" = 1 ] || fail "progress log holds $results results: $(cat "$log")"
tr -d '\r' <"$log" | grep -qx "#33,$stamp [0-2][0-9]:[0-5][0-9]" || fail "progress log: $(cat "$log")"
[ ! -f "$me/Vergleich.wd1" ] || fail "a test ended early wrote a file of unknown entries"

# The learning page: the answer hidden until the space bar.
side 88
page_click 368 265                    # "Lösung erst auf Tastendruck oder Klick zeigen"
shot 07_learning_page
choose_unit alt+l v
start_run "learning"
shot 08_learning_hidden
press space
shot 09_learning_shown
press Escape
wait_gone "^Harlund's Wendrel\$" || fail "learning run stayed after Escape"
main_active "after learning"

[ ! -s "$errors" ] || fail "errors reported: $(cat "$errors")"
quit_from_login
grep -q "HideLearnAnswer=1" "$ini" || fail "the learning choice was not kept: $(cat "$ini")"
echo "PASS: wrong answers compared, Escape asked before the end, missed entries listed and practised, the learning card hid its answer"
