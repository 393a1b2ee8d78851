#!/usr/bin/env bash
# Secondary entries typed straight after a unit was loaded ("&Laden...", then at once a
# click into the secondary grid) belong to main entry 1 and are saved with it; tried with
# the real program under Xvfb.
source "$(dirname "$0")/lib/session.sh"

me=$XDG_DATA_HOME/Wendrel/Users/Dora
# The saved unit must hold this record.
holds() { iconv -f cp1252 -t utf-8 "$me/Eins.wdu" | grep -qF "$1"; }

start_with_new_account Dora pw1
sleep 0.5

# 1. The editor (Space on its side button), a new unit of one entry saved as "Eins".
k space
k alt+n
t "Haus"; k Tab; t "house"; k Return
save_new_unit_as Eins "$me"

# 2. Closed (all saved: no question), loaded again, and at once a click into row 1 of the
# secondary grid ("Nebenvokabelsatz", 360 pixels below the editor page's top): what is
# typed there is saved as the first secondary entry of "Haus".
k ctrl+w
sleep 0.5
[ -z "$(xdotool search --onlyvisible --name "^Schließen bestätigen" 2>/dev/null)" ] || fail "closing asked although all was saved"
k alt+l
wait_window "^Lektionen verwalten$" >/dev/null || fail "lesson manager not opened for loading"
sleep 0.5
k Return
wait_gone "^Lektionen verwalten$" || fail "lesson manager still open after loading"
sleep 0.5
xdotool mousemove $((px + 82 + 12 + 27 + 50)) $((py + 16 + 360 + 33)) click 1
sleep 0.3
t "klein"; k Tab; t "small"
save_into_same_file "after loading"
holds '"1.0<;>S<;>klein<;>small<;><;>"' || fail "secondary entry lost: $(iconv -f cp1252 -t utf-8 "$me/Eins.wdu")"
[ ! -s "$errors" ] || fail "errors reported: $(cat "$errors")"

# 3. The end: Ctrl+W, Tab to the side button "Sitzung beenden", the login window's "Be&enden".
quit_from_editor
echo "PASS: secondary entries typed straight after loading are saved with main entry 1"
