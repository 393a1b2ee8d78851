#!/usr/bin/env bash
# Changes in the editor's input line that must not get lost, tried with the real program
# under Xvfb: text pasted into it (Ctrl+V) and a Backspace there mark the unit as changed,
# so that Ctrl+W asks "Schließen bestätigen..." before it closes the editor, and the
# changed text is what "&Speichern..." writes.
source "$(dirname "$0")/lib/session.sh"

me=$XDG_DATA_HOME/Wendrel/Users/Dora
k() { xdotool key --delay 70 "$@"; sleep 0.2; }
t() { xdotool type --delay 40 "$1"; sleep 0.1; }
# The saved unit must hold this record.
holds() { iconv -f cp1252 -t utf-8 "$me/Eins.wdu" | grep -qF "$1"; }
# Ctrl+W with unsaved changes: the close question, answered "&Nein"; the editor stays.
close_refused() {
    k ctrl+w
    ask=$(wait_window "^Schließen bestätigen") || fail "$1: closing did not ask"
    title=$(xdotool getwindowname "$ask")
    [ "$title" = "Schließen bestätigen..." ] || fail "close question titled \"$title\""
    xdotool windowactivate --sync "$ask" key alt+n
    wait_gone "^Schließen bestätigen" || fail "close question stayed"
}
# "&Speichern..." into the unit's own file, keeping its progress.
save_same() {
    k alt+s
    ask=$(wait_window "^Speichern bestätigen$") || fail "$1: no question about saving into the same file"
    xdotool windowactivate --sync "$ask" key alt+j
    ask=$(wait_window "^Überschreiben bestätigen$") || fail "$1: no question about the progress values"
    xdotool windowactivate --sync "$ask" key alt+n
    wait_gone "^Überschreiben bestätigen$" || fail "question stayed"
    sleep 0.5
}

"$exe" >"$work/program.log" 2>&1 &
program=$!
new_account Dora pw1
decline_collection Dora
sleep 0.5

# 1. The editor (Space on its side button), a new unit of one entry saved as "Eins".
k space
k alt+n
t "Haus"; k Tab; t "house"; k Return
k alt+s
wait_window "^Lektionen verwalten$" >/dev/null || fail "lesson manager not opened for saving"
sleep 0.5
t "Eins"; k Return
wait_gone "^Lektionen verwalten$" || fail "lesson manager still open after saving"
wait_until '[ -f "$me/Eins.wdu" ]' || fail "unit not saved"

# 2. "Haus" copied from row 1's input line (F2, Ctrl+A, Ctrl+C, Enter: nothing changed),
# then pasted into row 2's: the unit is changed.
k Up F2 ctrl+a ctrl+c Return
k Down F2 ctrl+v
close_refused "pasting"
k F2 # back to the list, the pasted text in its cell
save_same "after pasting"
holds '"2<;>M<;>Haus<;><;><;>"' || fail "pasted text not saved: $(iconv -f cp1252 -t utf-8 "$me/Eins.wdu")"

# 3. Backspace in the input line.
k F2 BackSpace
close_refused "Backspace in the input line"
k F2
save_same "after Backspace"
holds '"2<;>M<;>Hau<;><;><;>"' || fail "shortened text not saved: $(iconv -f cp1252 -t utf-8 "$me/Eins.wdu")"

[ ! -s "$errors" ] || fail "errors reported: $(cat "$errors")"

# 4. The end: Ctrl+W, Tab to the side button "Sitzung beenden", the login window's "Be&enden".
k ctrl+w Tab Tab Tab Tab Tab Tab Return
login=$(wait_window "^Anmeldung$") || fail "no login window at the end"
xdotool windowactivate --sync "$login" key alt+e
ask=$(wait_window "^Wendrel Bestätigung$") || fail "no question before quitting"
xdotool windowactivate --sync "$ask" key alt+j
wait_exit "$program" || fail "program did not end"
[ "$rc" = 0 ] || fail "exit code $rc"
echo "PASS: paste and Backspace in the input line mark the unit: closing asks, saving writes them"
