#!/usr/bin/env bash
# The built-in collection tried as a new user would meet it, with the real program under
# Xvfb: the welcome question's "Ja" opens the collection; every lesson is imported into
# the user's folder and compared byte for byte with the lesson the program carries; a
# second import of one asks before overwriting and "Nein" keeps the file; one lesson goes
# into the editor, leaves no temporary copy behind and is saved from there through the
# lesson manager with all its entries.
source "$(dirname "$0")/lib/session.sh"

lessons=$(readlink -f "$(dirname "$0")/../../collection/lessons")
me=$XDG_DATA_HOME/Wendrel/Users/Clara
names=("e_characterization" "e_figurative language" "e_general #1" "e_irregular adjectives"
       "e_irregular verbs" "e_poetry" "e_usage of 'since' and 'for'")
# Tree rows below "Englisch" (the first row): the six vocabulary lists under
# "Vokabellisten", then "Grammatikübungen" and its lesson.
rows=(2 3 4 5 6 7 9)

# Chooses lesson $1 (1..7) in the collection's tree with the keyboard.
choose() {
    # A click on the first row puts the focus into the tree.
    xdotool mousemove --window "$coll" 40 62 click 1
    sleep 0.2
    xdotool key Home
    for _ in $(seq 1 "${rows[$1 - 1]}"); do xdotool key Down; done
    sleep 0.3
}
# The collection's "&Importieren (in das Benutzerverzeichnis)", 146,377 210 x 25.
to_user_folder() { xdotool mousemove --window "$coll" 251 389 click 1; }

# 1. A new account; the welcome question answered with "Ja".
"$exe" >"$work/program.log" 2>&1 &
program=$!
main=$(wait_window "^Harlund's Wendrel 0\.20$" "$program") || fail "no main window"
new_account "Clara" "pw1"
xdotool windowactivate --sync "$welcome" key alt+j
coll=$(wait_window "^Import aus Vokabeldatenbank$") || fail "the welcome question's Ja did not open the collection"
xdotool windowactivate --sync "$coll"
sleep 0.5

# 2. Every lesson into the user's folder: the note, then the file as the program carries it.
for i in 1 2 3 4 5 6 7; do
    choose "$i"
    to_user_folder
    note=$(wait_window "^Harlund's Wendrel$") || fail "no note after importing lesson $i"
    xdotool windowactivate --sync "$note" key Return
    wait_gone "^Harlund's Wendrel$" || fail "the note after lesson $i stayed"
    file="$me/${names[$i - 1]}.wdu"
    [ -f "$file" ] || fail "lesson $i not in the user's folder: $(ls "$me")"
    cmp -s "$file" "$lessons/E00$i.wdu" || fail "lesson $i differs from the one the program carries"
    xdotool windowactivate --sync "$coll"
done
[ "$(find "$me" -maxdepth 1 -type f | wc -l)" = 7 ] || fail "other files in the user's folder: $(ls -a "$me")"

# 3. "Irregular verbs" again: the question first, "Nein" keeps the user's file.
# (The user's file: another lesson, so that the folder holds only valid units.)
cp "$lessons/E004.wdu" "$me/e_irregular verbs.wdu"
choose 5
to_user_folder
ask=$(wait_window "^Überschreiben der Datei bestätigen$") || fail "no question before overwriting"
xdotool windowactivate --sync "$ask" key alt+n
wait_gone "^Überschreiben der Datei bestätigen$" || fail "the question stayed"
cmp -s "$me/e_irregular verbs.wdu" "$lessons/E004.wdu" || fail "the user's file was overwritten after Nein"
[ -n "$(xdotool search --onlyvisible --name '^Import aus Vokabeldatenbank$')" ] || fail "the collection closed"

# 4. "Poetry" into the editor with the default button: the collection closes, no
# temporary copy is left, and the editor saves the unit through the lesson manager.
xdotool windowactivate --sync "$coll"
choose 6
xdotool key Return
wait_gone "^Import aus Vokabeldatenbank$" || fail "the collection stayed open after the import into the editor"
sleep 0.5
ls "$me" | grep -q '^wdu_tmp' && fail "temporary copy left: $(ls "$me")"
# The editor's "&Speichern..." (its Alt keys type accented letters): 306,557 on the panel.
xdotool windowactivate --sync "$main"
xdotool mousemove $((px + 306)) $((py + 557)) click 1
manager=$(wait_window "^Lektionen verwalten$") || fail "the editor's Speichern did not ask where to (is the unit there?)"
sleep 0.5
# The file name box, 220,196 288 x 21.
xdotool mousemove --window "$manager" 300 206 click 1
xdotool key ctrl+a type --delay 30 "Gedichte"
xdotool key Return
wait_gone "^Lektionen verwalten$" || fail "the lesson manager stayed open after saving"
saved="$me/Gedichte.wdu"
[ -f "$saved" ] || fail "the editor's unit was not saved: $(ls "$me")"
# All but the creation date (today) is the lesson's: description, notes and 36 entries.
sed -n '2p' "$saved" | grep -q ';36;00.00.0000"' || fail "unexpected header: $(sed -n '2p' "$saved")"
cmp -s <(sed '2d' "$saved") <(sed '2d' "$lessons/E006.wdu") || fail "the saved unit differs from the lesson"
[ ! -s "$errors" ] || fail "errors reported: $(cat "$errors")"

# 5. The end: the login window's "Be&enden".
quit_from_login
echo "PASS: welcome question opens the collection, seven lessons imported byte for byte, overwrite question kept the file, a lesson into the editor saved with all its entries"
