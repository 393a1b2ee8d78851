#!/usr/bin/env bash
# Changes in the editor's input line that must not get lost, tried with the real program
# under Xvfb: text pasted into it (Ctrl+V) and a Backspace there mark the unit as changed,
# so that Ctrl+W asks "Schließen bestätigen..." before it closes the editor, and the
# changed text is what "&Speichern..." writes.
source "$(dirname "$0")/lib/session.sh"

me=$XDG_DATA_HOME/Wendrel/Users/Dora
# The saved unit must hold this record.
holds() { iconv -f cp1252 -t utf-8 "$me/Eins.wdu" | grep -qF "$1"; }
# Ctrl+W with unsaved changes: the close question, answered "Abbrechen" (Escape); the
# editor stays.
close_refused() {
    k ctrl+w
    ask=$(wait_window "^Schließen bestätigen") || fail "$1: closing did not ask"
    title=$(xdotool getwindowname "$ask")
    [ "$title" = "Schließen bestätigen..." ] || fail "close question titled \"$title\""
    xdotool windowactivate --sync "$ask" key Escape
    wait_gone "^Schließen bestätigen" || fail "close question stayed"
}

start_with_new_account Dora pw1
sleep 0.5

# 1. The editor (Space on its side button), a new unit of one entry saved as "Eins".
k space
k alt+n
t "Haus"; k Tab; t "house"; k Return
save_new_unit_as Eins "$me"

# 2. "Haus" copied from row 1's input line (F2, Ctrl+A, Ctrl+C, Enter: nothing changed),
# then pasted into row 2's: the unit is changed.
k Up F2 ctrl+a ctrl+c Return
k Down F2 ctrl+v
close_refused "pasting"
k F2 # back to the list, the pasted text in its cell
save_into_same_file "after pasting"
holds '"2<;>M<;>Haus<;><;><;>"' || fail "pasted text not saved: $(iconv -f cp1252 -t utf-8 "$me/Eins.wdu")"

# 3. Backspace in the input line.
k F2 BackSpace
close_refused "Backspace in the input line"
k F2
save_into_same_file "after Backspace"
holds '"2<;>M<;>Hau<;><;><;>"' || fail "shortened text not saved: $(iconv -f cp1252 -t utf-8 "$me/Eins.wdu")"

[ ! -s "$errors" ] || fail "errors reported: $(cat "$errors")"

# 4. The end: Ctrl+W, Tab to the side button "Sitzung beenden", the login window's "Be&enden".
quit_from_editor
echo "PASS: paste and Backspace in the input line mark the unit: closing asks, saving writes them"
