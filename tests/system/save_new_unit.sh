#!/usr/bin/env bash
# Saving a new unit cannot overwrite a lesson by two hasty Enters, with the real program
# under Xvfb: a new account with one lesson in its folder types an entry into a new,
# unnamed unit and presses "&Speichern...". The lesson manager opens with an empty name
# box, so Enter, Enter does nothing: no question, no file written, the lesson's bytes as
# they were, the window still open. A name typed then saves the unit beside the lesson.
source "$(dirname "$0")/lib/session.sh"

me=$XDG_DATA_HOME/Wendrel/Users/Clara
k() { xdotool key --delay 70 "$@"; sleep 0.15; }
t() { xdotool type --delay 40 "$1"; sleep 0.1; }

# 1. A new account; its folder gets one lesson, as an import would leave it.
start_with_new_account "Clara" "pw1"
printf '"v1.00"\r\n"i0;01.02.2024;1;00.00.0000"\r\n"i1;Verben"\r\n"i2;"\r\n"1<;>M<;>go<;>gehen<;><;>"\r\n' >"$me/Verben.wdu"
cp "$me/Verben.wdu" "$work/before.wdu"
sleep 0.5

# 2. The editor (Space on the first side button), a new unit with one entry.
xdotool windowactivate --sync "$main"
k space
k alt+n
sleep 0.5
t "to go"; k Tab; t "gehen"

# 3. "&Speichern..." of the unnamed unit opens the manager at once; Enter, Enter.
k alt+s
manager=$(wait_window "^Lektionen verwalten$") || fail "lesson manager not opened for saving"
sleep 0.8
k Return
sleep 0.8
k Return
sleep 1.5
cmp -s "$work/before.wdu" "$me/Verben.wdu" || fail "the existing lesson was overwritten by Enter, Enter"
[ "$(find "$me" -maxdepth 1 -name '*.wdu' | wc -l)" = 1 ] || fail "a file was written: $(ls "$me")"
[ -z "$(xdotool search --onlyvisible --name '^Datei vorhanden$' 2>/dev/null)" ] || fail "an overwrite question came up"
[ -n "$(xdotool search --onlyvisible --name '^Lektionen verwalten$' 2>/dev/null)" ] \
    || fail "the lesson manager closed: Enter acted on a name the user did not type"

# 4. A typed name saves the unit beside the lesson.
xdotool windowactivate --sync "$manager"
t "Neu"
k Return
wait_gone "^Lektionen verwalten$" || fail "lesson manager still open after saving"
wait_until '[ -f "$me/Neu.wdu" ]' || fail "unit not saved under the typed name"
grep -q 'to go<;>gehen' "$me/Neu.wdu" || fail "saved unit lacks the typed entry"
cmp -s "$work/before.wdu" "$me/Verben.wdu" || fail "the existing lesson changed"
[ ! -s "$errors" ] || fail "errors reported: $(cat "$errors")"

# 5. The end: Ctrl+W closes the editor, Tab to "Sitzung beenden", Enter; the login
# window's "Be&enden".
quit_from_editor
echo "PASS: Enter, Enter in the save mode of a new unit writes nothing; a typed name saves it beside the lesson"
