#!/usr/bin/env bash
# Reading aloud in the real program under Xvfb, through the stand-in speech engine (which
# writes what it is asked to say to a file): a test over a unit whose languages are
# English and German, with "Nach jeder Antwort vorlesen" switched on at the settings page;
# each checked answer reads the right English text, F3 and Shift+F3 read the entry's two
# sides. The setting is kept with the user.
# SHOTS=<folder> keeps a screenshot of the card after a reading.
source "$(dirname "$0")/lib/session.sh"

export WENDREL_SPEECH=stand-in WENDREL_SPEECH_LOG=$work/said.txt
me=$XDG_DATA_HOME/Wendrel/Users/Clara
heard() { cat "$work/said.txt" 2>/dev/null | tr -d '\r' | tr '\t' ':' | paste -sd '|'; }

start_with_new_account "Clara" "pw1"
lines "v1.00" "i0;01.02.2024;2;00.00.0000" "i1;Tiere" "i2;" \
    "1<;>M<;>dog<;>Hund<;><;>" "2<;>M<;>house<;>Haus<;><;>" >"$me/Tiere.wdu"
printf 'v1.00\r\nforeign=en-GB\r\nnative=de-DE\r\n' >"$me/Tiere.wdl"

# The test page: the setting on, the unit chosen, the order fixed, "S&tart".
side 200
page_click 390 216                    # "Nach jeder Antwort vorlesen" on the settings page
test_page_with_unit t
start_run "test"
k F3                                  # asked for the answer: nothing is read
[ -z "$(heard)" ] || fail "read before the answer was checked: $(heard)"
say "dog"
wait_until '[ "$(heard)" = "en-GB:dog" ]' || fail "not read after the answer: $(heard)"
k F3
k shift+F3
wait_until '[ "$(heard)" = "en-GB:dog|en-GB:dog|de-DE:Hund" ]' || fail "F3 and Shift+F3: $(heard)"
shot speech_study_card
xdotool key Return; sleep 0.4
say "hose"                            # wrong: the right text is read all the same
wait_until '[ "$(heard)" = "en-GB:dog|en-GB:dog|de-DE:Hund|en-GB:house" ]' || fail "wrong answer: $(heard)"
xdotool key Return; sleep 0.4
# The repeat phase asks the wrong one again.
say "house"
xdotool key Return; sleep 0.4

review_closed speech_review
[ "$(heard)" = "en-GB:dog|en-GB:dog|de-DE:Hund|en-GB:house|en-GB:house" ] || fail "repeat phase: $(heard)"
[ "$(cat "$me/Tiere.wdl")" = "$(printf 'v1.00\r\nforeign=en-GB\r\nnative=de-DE\r')" ] || fail "language file changed"
# The lesson manager's details show the unit's languages.
if [ -n "${SHOTS:-}" ]; then
    xdotool windowactivate --sync "$main" key alt+h
    manager=$(wait_window "^Lektionen verwalten$") || fail "lesson manager not opened again"
    sleep 0.5
    xdotool windowactivate --sync "$manager" key alt+d
    sleep 0.5
    xdotool mousemove --window "$manager" 190 52 click 1   # the unit in the list
    sleep 0.8
    shot speech_lesson_manager
    xdotool key Escape
    wait_gone "^Lektionen verwalten$" || fail "manager still open"
    main_active "after the lesson manager"
fi
[ ! -s "$errors" ] || fail "errors reported: $(cat "$errors")"
quit_from_login
grep -q '^User%231\.SpeakAfterAnswer=1' "$ini" || fail "setting not kept: $(grep 'User%231' "$ini")"
echo "PASS: the stand-in engine read each checked answer and F3/Shift+F3 both sides in the unit's languages"
