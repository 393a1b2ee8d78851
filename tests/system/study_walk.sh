#!/usr/bin/env bash
# Tests and learning tried as a user would, with the real program under Xvfb, the mouse
# and the keyboard. A new account finds two units in its folder (one with notes and a
# progress history, one with a file of unknown entries). On the test page both units are
# added through the lesson manager, the order fixed and a time limit of 6 s set, the
# settings saved as an option set, "<Standard>" chosen and the set chosen again. The test
# then meets the notes, a right answer, a partly right one, a wrong one, a hint, a time-out
# and a character typed with the special-character panel; the repeat phase asks a missed
# entry twice; the reviews of both units are closed. The files of unknown entries, the
# progress log and the units' last-test dates are then compared byte for byte. The
# option set is deleted through "&Verwalten...", a learning run with the automatic time
# limit ends by itself, and a learning run and a test closed by the window manager leave
# nothing recorded and the main window usable.
#
# With SHOTS=<folder> (and ImageMagick's import) the screen is saved at each step.
source "$(dirname "$0")/lib/session.sh"

users=$XDG_DATA_HOME/Wendrel/Users
me=$users/Clara
log=$me/options/DataTends.dat
today=$(date +%d.%m.%Y)
stamp=$(date +%d.%m.%y)

# The unit files, in Windows-1252.
verben() {
    lines "v1.00" "i0;01.02.2024;6;$1" "i1;Verben und mehr" "i2;Seite 12#Bitte sorgf\344ltig lernen" \
        "1<;>M<;>go<;>gehen<;>gou<;>" "2<;>M<;>brave, bold<;>tapfer, mutig<;><;>" "3<;>M<;>house<;>Haus<;><;>" \
        "4<;>M<;>dog<;>Hund<;><;>" "5<;>M<;>tree<;>Baum<;><;>" "6<;>M<;>Espa\361a<;>Spanien<;><;>"
}
farben() { lines "v1.00" "i0;03.02.2024;2;$1" "i1;Farben" "i2;" "1<;>M<;>red<;>rot<;><;>" "2<;>M<;>blue<;>blau<;><;>"; }
# Byte-for-byte comparison of a file with the expected bytes on standard input.
same() {
    cmp -s "$1" - || fail "$1 differs: $(od -c "$1" | head -n 20)"
}

# The study window: full screen, its black panel of 792 x 488 centred; the card at
# (232, 28) on it. Answers are typed into whatever has the focus, so the study window
# must have it after each of its own steps (a review closed, the next unit started).
sx=$(( (1280 - 792) / 2 )) sy=$(( (1024 - 488) / 2 ))

# 1. A new account, then the end of use; the units and a progress history are put into
# its folder as a copy from another computer would.
start_with_new_account "Clara" "pw1"
side 520
login=$(wait_window "^Anmeldung$") || fail "no login window after the end of use"

verben "00.00.0000" >"$me/Verben.wdu"
farben "00.00.0000" >"$me/Farben.wdu"
lines "v1.00" "i0;04.02.2024;1;04.02.2024" "i1;Farben" "i2;" "1<;>M<;>blue<;>blau<;><;>" >"$me/Farben.wd1"
printf 'v1.00\r\n[Unit:Clara\\Verben.wdu]\r\n#50,01.10.24 10:00\r\n#40,28.09.24 10:00\r\n#70,20.09.24 09:15\r\n[Unit:Clara\\Farben.wd1]\r\n#0,04.02.24 08:00\r\n' >"$log"

xdotool windowactivate --sync "$login" key Tab type --delay 30 "pw1"
xdotool key Return
wait_gone "^Anmeldung$" || fail "login refused"

# 2. The test page: both units added, fixed order, a time limit of 6 s.
side 144
shot 01_test_page
choose_unit alt+h v
choose_unit alt+h f
page_click 28 343                     # "Fest vorgegebene"
page_click 368 135                    # "Zeitliche Begrenzung aktiv"
page_click 480 157                    # its slider, then Home (2 s) and four steps
xdotool key Home Right Right Right Right
sleep 0.3
shot 02_test_options

# 3. The settings saved as "Schnell" (the list then shows it), "<Standard>" chosen, the set
# chosen again.
xdotool windowactivate --sync "$main" key alt+s
handler=$(wait_window "^Optionssatz speichern$") || fail "no option-set window"
shot 03_optionset_save
xdotool windowactivate --sync "$handler" type --delay 30 "Schnell"
xdotool key Return
wait_gone "^Optionssatz speichern$" || fail "option-set window stayed"
printf '#TRUE#,#FALSE#,#TRUE#,#FALSE#,#FALSE#,#FALSE#,#TRUE#,#FALSE#,#TRUE#,#FALSE#,1,1,1,1,1,80,6,1,1\r\n' \
    | same "$me/options/Schnell.wdo1"
page_click 424 345                    # the list: "<Standard>"
xdotool key Home Down Return
sleep 0.5
# "&Speichern..." is off while "<Standard>" is chosen.
xdotool windowactivate --sync "$main" key alt+s
sleep 1
[ -z "$(xdotool search --onlyvisible --name '^Optionssatz speichern$' 2>/dev/null)" ] || fail "<Standard> not chosen"
page_click 424 345                    # the list: "Schnell" (last)
xdotool key End Return
sleep 0.5

# 4. "S&tart": the notes of Verben first, then six entries in the unit's order.
xdotool key alt+t
study_window "test"
shot 04_notes
press Return                          # "&Starten"
shot 05_question
say "go"                              # right
shot 06_right
press Return
say "brave"                           # one of two meanings
shot 07_partly_right
press Return
say "mouse"                           # wrong
shot 08_wrong
press Return
press F1                              # hint, then the right answer: repeated
shot 09_hint
say "dog"
press Return
sleep 7                               # tree: nothing typed, the 6 s run out
shot 10_timeout
press Return
press F2                              # España with the panel's ñ
xdotool type --delay 20 "Espa"
xdotool mousemove $((sx + 24 + 190)) $((sy + 28 + 104)) click 1
xdotool type --delay 20 "a"
shot 11_panel
xdotool key Return
sleep 0.4
shot 12_right_with_panel
press Return

# 5. The repeat phase: the four missed entries, the house missed once more.
say "brave, bold"
shot 13_repeat
press Return
say "haus"
press Return
say "dog"
press Return
say "tree"
press Return
say "house"
press Return

# 6. The review of Verben: 2 of 6 right (33 %), then the next unit in the same window.
review=$(wait_window "^Abschlussbesprechung$") || fail "no review of Verben"
shot 14_review_verben
verben "$today" | same "$me/Verben.wdu"
lines "v1.00" "i0;$today;4;$today" "i1;Verben und mehr" "i2;Seite 12#Bitte sorgf\344ltig lernen" \
    "1<;>M<;>brave, bold<;>tapfer, mutig<;><;>" "2<;>M<;>house<;>Haus<;><;>" "3<;>M<;>dog<;>Hund<;><;>" \
    "4<;>M<;>tree<;>Baum<;><;>" >"$work/expected.wd1"
[ ! -f "$me/Verben.wd1" ] || fail "file of unknown entries written before the review closed"
xdotool key Return
wait_gone "^Abschlussbesprechung$" || fail "review of Verben stayed"
same "$me/Verben.wd1" <"$work/expected.wd1"
sleep 0.5
say "red"
press Return
say "blue"
press Return
review_closed 15_review_farben
farben "$today" | same "$me/Farben.wdu"
[ ! -f "$me/Farben.wd1" ] || fail "file of unknown entries kept after an all-right test"
head -n 1 "$log" | cmp -s - <(printf 'v1.00\r\n') || fail "log version line"
tr -d '\r' <"$log" | sed -E "s/^#([0-9]+),$stamp [0-2][0-9]:[0-5][0-9]\$/#\1,NOW/" >"$work/log.txt"
printf 'v1.00\n[Unit:Clara\\Verben.wdu]\n#33,NOW\n#50,01.10.24 10:00\n#40,28.09.24 10:00\n#70,20.09.24 09:15\n[Unit:Clara\\Farben.wdu]\n#100,NOW\n' \
    | cmp -s "$work/log.txt" - || fail "progress log: $(cat "$log")"
[ "$(grep -c $'\r$' "$log")" = 8 ] || fail "progress log lines without CR LF"

# 7. The main window is usable again: "&Verwalten..." deletes the option set.
xdotool key alt+v
handler=$(wait_window "^Optionssätze verwalten$") || fail "main window not usable after the test"
shot 16_optionset_manage
xdotool windowactivate --sync "$handler" key space
xdotool key alt+l
ask=$(wait_window "^Bestätigung$") || fail "no question before deleting the set"
xdotool windowactivate --sync "$ask" key alt+j
wait_until '[ ! -f "$me/options/Schnell.wdo1" ]' || fail "option set not deleted"
xdotool windowactivate --sync "$handler" key Escape
wait_gone "^Optionssätze verwalten$" || fail "option-set window stayed"

# 8. Learning Farben with the automatic time limit at 2 s: two entries, then the window
# closes by itself. Nothing is recorded.
cp "$log" "$work/log.before"
side 88
shot 17_learning_page
choose_unit alt+l f
page_click 368 69                     # "automatisch (Zeitlimit)"
page_click 480 95                     # its slider, then Home (2 s)
xdotool key Home
sleep 0.3
xdotool key alt+t
started=$(date +%s)
study_window "learning"
shot 18_learning
wait_gone "^Harlund's Wendrel\$" || fail "learning run did not end by itself"
main_active "after the learning run"
took=$(( $(date +%s) - started ))
[ "$took" -ge 3 ] && [ "$took" -le 20 ] || fail "learning run took $took s for two entries of 2 s"
cmp -s "$log" "$work/log.before" || fail "a learning run changed the progress log"

# 9. A learning run (each entry confirmed with Enter) closed by the window manager
# (Alt+F4): the main window is usable.
page_click 368 51                     # "jede Vokabel mit "Enter" bestätigen"
xdotool key alt+t
study_window "second learning"
press alt+F4
wait_gone "^Harlund's Wendrel\$" || fail "Alt+F4 did not close the learning run"
main_active "after Alt+F4 on the learning run"
open_manager alt+l
xdotool windowactivate --sync "$manager" key Escape
wait_gone "^Lektionen verwalten$" || fail "manager stayed"

# 10. A test closed by the window manager after one answer: nothing recorded, no file of
# unknown entries, and the main window usable.
side 144
choose_unit alt+h v
xdotool key alt+t
study_window "test closed by the window manager"
press Return
say "wrong"
press alt+F4
wait_gone "^Harlund's Wendrel\$" || fail "Alt+F4 did not close the test"
main_active "after Alt+F4 on the test"
cmp -s "$log" "$work/log.before" || fail "a test closed by the window manager changed the log"
same "$me/Verben.wd1" <"$work/expected.wd1"
verben "$today" | same "$me/Verben.wdu"
open_manager alt+h
xdotool windowactivate --sync "$manager" key Escape
wait_gone "^Lektionen verwalten$" || fail "manager stayed"
[ ! -s "$errors" ] || fail "errors reported: $(cat "$errors")"

# 11. The end: the login window's "Be&enden".
quit_from_login
echo "PASS: test over two units with notes, every verdict, hint, time-out, panel and repeat phase; reviews, files of unknown entries, progress log and last-test dates on disk; option set saved, chosen and deleted; automatic learning run; runs closed by the window manager"
