#!/usr/bin/env bash
# The lesson manager tried as a new user would, with the real program under Xvfb and the
# keyboard: a new account finds units put into its folder (an old one is converted when
# listed), opens "Lektionen verwalten" from the test page, creates two folders, copies a
# unit with its file of unknown entries into both, moves one copy over the other, renames
# the unit and its folder, deletes them, then adds a unit to the test and chooses one for
# learning with the details pane kept open between two uses. After each step the unit
# files, their companions and the progress log are checked on disk.
source "$(dirname "$0")/lib/session.sh"

users=$XDG_DATA_HOME/Wendrel/Users
me=$users/Clara
log=$me/options/DataTends.dat
unit() { printf '"v1.00"\r\n"i0;01.02.2024;1;00.00.0000"\r\n"i1;%s"\r\n"i2;"\r\n"1<;>M<;>go<;>gehen<;><;>"\r\n' "$1"; }
logged() { grep -qF "[Unit:Clara\\$1]" "$log"; }
# Activates the lesson manager (after one of its questions has closed) and sends keys.
keys() { xdotool windowactivate --sync "$manager" key --delay 80 "$@"; sleep 0.6; }
# Answers the input box titled $1 with the text $2.
answer() {
    local box
    box=$(wait_window "^$1\$") || fail "no input box \"$1\""
    xdotool windowactivate --sync "$box" key ctrl+a
    xdotool type --delay 30 "$2"
    xdotool key Return
    wait_gone "^$1\$" || fail "input box \"$1\" stayed"
}
# Answers the Yes/No question titled $1 with "&Ja".
yes() {
    local box
    box=$(wait_window "^$1\$") || fail "no question \"$1\""
    xdotool windowactivate --sync "$box" key alt+j
    wait_gone "^$1\$" || fail "question \"$1\" stayed"
}

# 1. A new account, then the end of use; units and a log are put into its folder as an
# import or a copy from another computer would.
start_with_new_account "Clara" "pw1"
side 520
login=$(wait_window "^Anmeldung$") || fail "no login window after the end of use"

unit "Unregelmäßige Verben" >"$me/Verben.wdu"
unit "Unbekannte" >"$me/Verben.wd1"
unit "Farben" >"$me/Farben.wdu"
printf '"1<;>M<;>house<;>Haus<;><;>"\r\n"2<;>M<;>tree<;>Baum<;><;>"\r\n' >"$me/alt.wdu"
printf 'v1.00\r\n[Unit:Clara\\Verben.wdu]\r\n#80,01.10.24 10:00\r\n[Unit:Clara\\Verben.wd1]\r\n#75,02.10.24 10:00\r\n' >"$log"

xdotool windowactivate --sync "$login" key Tab type --delay 30 "pw1"
xdotool key Return
wait_gone "^Anmeldung$" || fail "login refused"

# 2. The test page's "&Hinzu..." opens the manager; the old unit is converted as its
# folder is listed. The focus is in the unit list.
side 144
open_manager alt+h
head -n 1 "$me/alt.wdu" | grep -q '^"v1.00"' || fail "old unit not converted when listed"
[ -f "$me/Verben.wd1" ] || fail "companion file touched"

# 3. Two folders at the top (Ctrl+Shift+N; Backspace goes back up to the user's folder).
keys ctrl+shift+n
answer "Verzeichnis erstellen" "Englisch"
wait_until '[ -d "$me/Englisch" ]' || fail "folder Englisch not created"
keys BackSpace ctrl+shift+n
answer "Verzeichnis erstellen" "Latein"
wait_until '[ -d "$me/Latein" ]' || fail "folder Latein not created"

# 4. Copy Verben (V chooses it in the list), paste it into both folders (Shift+Tab to
# the tree, E and L choose the folders).
keys BackSpace v ctrl+c shift+Tab e ctrl+v
wait_until '[ -f "$me/Englisch/Verben.wdu" ]' || fail "copy not pasted into Englisch"
keys l ctrl+v
wait_until '[ -f "$me/Latein/Verben.wdu" ]' || fail "copy not pasted into Latein"
for d in Englisch Latein; do
    [ -f "$me/$d/Verben.wd1" ] || fail "companion not copied into $d"
    logged "$d\\Verben.wdu" && logged "$d\\Verben.wd1" || fail "results not copied for $d: $(cat "$log")"
done
[ -f "$me/Verben.wdu" ] && [ -f "$me/Verben.wd1" ] || fail "source of the copy gone"

# 5. Cut the copy in Latein and paste it over the one in Englisch, after the question.
keys Tab v ctrl+x shift+Tab e ctrl+v
yes "Überschreiben bestätigen"
wait_until '[ ! -f "$me/Latein/Verben.wdu" ]' || fail "moved unit still in Latein"
[ ! -f "$me/Latein/Verben.wd1" ] || fail "companion left behind in Latein"
[ -f "$me/Englisch/Verben.wdu" ] && [ -f "$me/Englisch/Verben.wd1" ] || fail "moved unit not in Englisch"
logged "Latein\\Verben.wdu" && fail "results of the moved unit stayed in Latein"
[ "$(grep -cF '[Unit:Clara\Englisch\Verben.wdu]' "$log")" = 1 ] || fail "results not moved: $(cat "$log")"

# 6. Rename the unit (F2 in the list), then its folder (F2 in the tree).
keys Tab v F2
answer "Lektion umbenennen" "Verbformen"
wait_until '[ -f "$me/Englisch/Verbformen.wdu" ]' || fail "unit not renamed"
[ -f "$me/Englisch/Verbformen.wd1" ] && [ ! -f "$me/Englisch/Verben.wd1" ] || fail "companion not renamed"
logged "Englisch\\Verbformen.wd1" || fail "results did not follow the unit's rename"
keys shift+Tab F2
answer "Ordner umbenennen" "English"
wait_until '[ -f "$me/English/Verbformen.wdu" ]' || fail "folder not renamed"
[ ! -d "$me/Englisch" ] || fail "old folder still there"
logged "English\\Verbformen.wdu" || fail "results did not follow the folder's rename"

# 7. Delete the unit, then the folder, after their questions.
keys Tab v Delete
yes "Löschen einer Lektion bestätigen"
wait_until '[ ! -f "$me/English/Verbformen.wdu" ]' || fail "unit not deleted"
[ ! -f "$me/English/Verbformen.wd1" ] || fail "companion not deleted"
logged "English\\Verbformen.wdu" && fail "results of the deleted unit stayed"
keys shift+Tab Delete
yes "Löschen eines Ordners bestätigen"
wait_until '[ ! -d "$me/English" ]' || fail "folder not deleted"
[ -d "$me/Latein" ] || fail "the other folder went too"
logged "Verben.wdu" && logged "Verben.wd1" || fail "results of the untouched unit lost: $(cat "$log")"

# 8. Farben is added to the test (Enter on it in the list); the window closes.
keys Tab f Return
wait_gone "^Lektionen verwalten$" || fail "manager still open after choosing a unit"
[ -z "$(xdotool search --onlyvisible --name "^Harlund's Wendrel$" 2>/dev/null)" ] || fail "a message box appeared"

# 9. The learning page's "&Laden...": the details pane opened in one use is open at the
# next; Verben chosen with only its unknown entries.
side 88
open_manager alt+l
collapsed=$(xdotool getwindowgeometry "$manager" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\).*/\1/p')
keys alt+d
expanded=$(xdotool getwindowgeometry "$manager" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\).*/\1/p')
[ "$expanded" -gt "$collapsed" ] || fail "details did not open ($collapsed -> $expanded)"
keys Escape
wait_gone "^Lektionen verwalten$" || fail "Escape did not close the manager"
open_manager alt+l
again=$(xdotool getwindowgeometry "$manager" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\).*/\1/p')
[ "$again" = "$expanded" ] || fail "details state not kept ($again, expected $expanded)"
keys v Tab Tab space alt+l
wait_gone "^Lektionen verwalten$" || fail "manager still open after loading for learning"
[ ! -s "$errors" ] || fail "errors reported: $(cat "$errors")"

# 10. The end: the login window's "Be&enden".
quit_from_login
echo "PASS: manager from the test and learning pages, folders created, unit copied, moved, renamed and deleted with its companion and results, folder renamed and deleted, details state kept"
