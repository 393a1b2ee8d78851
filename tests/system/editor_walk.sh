#!/usr/bin/env bash
# The editor tried as a user would, with the real program under Xvfb on a German keyboard
# layout, from the keyboard only after the login (the special-character palette is a
# mouse tool: its buttons are clicked). A new account opens the editor with Space on its
# side button, starts a unit with "&Neu" and types 20 main entries, five of them with
# secondary entries (Shift+Tab into the secondary grid and back). The accented letters
# come by every route: the layout's own dead keys (´ ` ^), the program's key combinations
# (Ctrl+Alt+period, Ctrl+Alt+plus, Ctrl+comma, Ctrl+Shift+7, Ctrl+Alt+Shift+6 / 1 / ß /
# acute), Alt held with four keypad digits (NumLock on and off), the palette's buttons
# (which stay above the main window and leave it the keyboard), and the input line of
# the direct-input mode (F2). The unit is saved through the lesson manager, the editor
# closed (Ctrl+W), the unit loaded again and saved into the same file; both times the
# file must equal tests/data/editor/walk.wdu byte for byte, with today as its date.
# Set SHOTS to a folder to keep screenshots of the way (needs ImageMagick's import).
source "$(dirname "$0")/lib/session.sh"

expected=$(dirname "$(readlink -f "$0")")/../data/editor/walk.wdu
me=$XDG_DATA_HOME/Wendrel/Users/Clara

# The German layout, with its dead keys, before the program reads the keyboard.
setxkbmap de || fail "setxkbmap de refused: the German layout (xkb-data) is missing"
setxkbmap -query | grep -q '^layout: *de$' || fail "layout is not German: $(setxkbmap -query)"

# Keys and text for the window with the focus.
k() { xdotool key --delay 70 "$@"; sleep 0.15; }
t() { xdotool type --delay 40 "$1"; sleep 0.1; }
# Alt held while keypad keys are pressed (keysyms without NumLock, keycodes with it).
altpad() { xdotool keydown Alt_L; sleep 0.1; xdotool key --delay 70 "$@"; sleep 0.1; xdotool keyup Alt_L; sleep 0.2; }
# The stacking order (bottom first) and whether window $1 is above window $2.
above() {
    local order
    order=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
    local i=0 pa=-1 pb=-1
    for w in $order; do
        [ $((w)) = $(($1)) ] && pa=$i
        [ $((w)) = $(($2)) ] && pb=$i
        i=$((i + 1))
    done
    [ "$pa" -gt "$pb" ] && [ "$pb" -ge 0 ]
}
active() { xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //'; }
# Compares the saved unit with the expected file, today's date put in.
check_file() {
    local today
    today=$(date +%d.%m.%Y)
    LC_ALL=C sed "s/@TODAY@/$today/" "$expected" >"$work/expected.wdu"
    cmp "$work/expected.wdu" "$me/Walk.wdu" || {
        diff <(iconv -f cp1252 -t utf-8 "$work/expected.wdu" | cat -A) <(iconv -f cp1252 -t utf-8 "$me/Walk.wdu" | cat -A)
        fail "$1: saved unit differs from $expected"
    }
}

# 1. A new account: name, password, the password again; no built-in lessons.
"$exe" >"$work/program.log" 2>&1 &
program=$!
login=$(wait_window "^Anmeldung$" "$program") || fail "no login window"
xdotool windowactivate --sync "$login" type --delay 30 "Clara"
k Tab
t "pw1"
k Return
confirm=$(wait_window "^Passwort bestätigen$") || fail "no confirmation window"
xdotool windowactivate --sync "$confirm" type --delay 30 "pw1"
k Return
welcome=$(wait_window "^Lektionen aus der Datenbank importieren$") || fail "no welcome question"
xdotool windowactivate --sync "$welcome" key alt+n
note=$(wait_window "^Harlund's Wendrel$") || fail "no note after the welcome question"
xdotool windowactivate --sync "$note" key Return
main=$(wait_window "^Clara - Harlund's Wendrel 0\.20$") || fail "no main window for Clara"
sleep 0.5

# 2. The focus is on the first side button: Space opens the editor, "&Neu" a unit.
k space
k alt+n
sleep 0.5
[ "$(active)" = "$(printf '0x%x' "$main")" ] || fail "main window not active"

# 3. Rows 1-4: the layout's dead keys, a double quote (becomes an apostrophe), the
# secondary grid and back, Ctrl+Alt+period.
t "caf"; k dead_acute e; k Tab; t "Kaffee"; k Tab; t "kafe"; k Tab; t 'sprich "kafe"'; k Return
t "h"; k dead_circumflex o; t "tel"; k Tab; t "Hotel"
k shift+Tab
t "l'h"; k dead_circumflex o; t "tel de ville"; k Tab; t "Rathaus"; k Return
t "h"; k dead_circumflex o; t "telier"; k Tab; t "Hotelier"
k shift+Tab Return
t "voil"; k dead_grave a; k Tab; t "da ist es"; k Return
t "No"; k ctrl+alt+period; t "el"; k Tab; t "Weihnachten"; k Return

# Rows 5-12: the program's combinations.
t "ma"; k ctrl+alt+plus; t "nana"; k Tab; t "morgen"
k shift+Tab
t "hasta ma"; k ctrl+alt+plus; t "nana"; k Tab; t "bis morgen"
k shift+Tab Return
t "gar"; k ctrl+comma; t "con"; k Tab; t "Junge"; k Return
t "sm"; k ctrl+shift+7; t "orrebr"; k ctrl+shift+7; t "od"; k Tab; t "belegtes Brot"; k Tab Tab; t "dänisch"; k Return
t "c"; k ctrl+alt+shift+6; t "our"; k Tab; t "Herz"; k Return
k ctrl+alt+shift+1; t "Hola!"; k Tab; t "Hallo!"; k Return
k ctrl+alt+shift+ssharp; t "Qu"; k dead_acute e; t "?"; k Tab; t "Was?"; k Return
t "br"; k dead_acute o; k ctrl+alt+shift+dead_acute; t "dir"; k Tab; t "Bruder"; k Tab Tab; t "isländisch"
k shift+Tab
t "systir"; k Tab; t "Schwester"; k Return
t "m"; k dead_acute o; k ctrl+alt+shift+dead_acute; t "dir"; k Tab; t "Mutter"
k shift+Tab Return
k ctrl+alt+shift+6; t "Ar"; k ctrl+shift+7; t "o"; k Tab; t "dänische Insel"; k Return

# Rows 13-14: Alt + 0197 with NumLock on (keypad keycodes), Alt + 0233 without it.
k Num_Lock
altpad 90 87 81 79; t "land"; k Tab; altpad 90 87 81 79; t "landinseln"; k Return
k Num_Lock
altpad KP_Insert KP_Down KP_Next KP_Next; t "t"; altpad KP_Insert KP_Down KP_Next KP_Next
k Tab; t "Sommer"; k Return
shot walk-typed

# Rows 15-16: the palette ("Sonderzeichen" of the main grid). It floats above the main
# window over the secondary grid and leaves the keyboard with the main window.
xdotool mousemove $((px + 80 + 8 + 588 + 40)) $((py + 16 + 24 + 8 + 12)) click 1
palette=$(wait_window "^Sonderzeichen$" "$program") || fail "palette not opened"
xdotool mousemove 5 5
sleep 0.5
xprop -id "$palette" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE || fail "palette not kept above: $(xprop -id "$palette" _NET_WM_STATE)"
xprop -id "$palette" WM_TRANSIENT_FOR | grep -qi "$(printf '0x%x' "$main")" || fail "palette not transient to the main window"
above "$palette" "$main" || fail "palette below the main window: $(xprop -root _NET_CLIENT_LIST_STACKING)"
[ "$(active)" = "$(printf '0x%x' "$main")" ] || fail "the palette took the focus"
# A palette button (Š, index 57 at 2280, 840 twips), then typing goes on in the grid.
pclick() { xdotool mousemove --window "$palette" $(($1 / 15 + 12)) $(($2 / 15 + 12)) click 1; sleep 0.3; xdotool mousemove 5 5; }
pclick 2280 840
t "ibenik"; k Tab; t "Stadt in Kroatien"; k Return
[ "$(active)" = "$(printf '0x%x' "$main")" ] || fail "a palette button took the focus"
# Working in the secondary grid moves the palette over the main grid; Þ (index 51).
pclick 5400 1200; t "orn"; k Tab; t "Dorn"; k Tab Tab; t "Rune"
k shift+Tab
sleep 0.3
shot walk-palette
pclick 5400 840; t "ingvellir"; k Tab; t "Thingvellir"
k shift+Tab Return
# The main window activated again (as after a click into it): the palette stays above.
xdotool windowactivate --sync "$main"
sleep 0.3
above "$palette" "$main" || fail "palette fell below the activated main window"

# Rows 17-18: direct-input mode (F2), the text typed in the input line, Enter back.
k F2; t "na"; k ctrl+alt+period; t "ive"; k Return; k Tab; t "naiv"; k Return
k F2; t "cr"; k dead_grave e; t "me br"; k dead_circumflex u; t "l"; k dead_acute e; t "e"
shot walk-directinput
k Return Tab F2; t "Karamellcreme"; k Return Return

# Rows 19-20: the layout's own letters; "<" and ">" are refused.
t "Straße"; k Tab; t "street"; k Tab Tab; t "die <Straße>"; k Return
t "über"; k Tab; t "over, above"
k shift+Tab
t "übersetzen"; k Tab; t "translate"; k Return; t "Übung"; k Tab; t "exercise"
k shift+Tab
shot walk-filled

# 4. "&Speichern...": the lesson manager opens with the focus in the name box; the
# palette steps aside meanwhile.
k alt+s
manager=$(wait_window "^Lektionen verwalten$") || fail "lesson manager not opened for saving"
sleep 0.5
[ -z "$(xdotool search --onlyvisible --name '^Sonderzeichen$' 2>/dev/null)" ] || fail "palette not hidden by the lesson manager"
t "Walk"
k Return
wait_gone "^Lektionen verwalten$" || fail "lesson manager still open after saving"
wait_until '[ -f "$me/Walk.wdu" ]' || fail "unit not saved"
wait_window "^Sonderzeichen$" "$program" >/dev/null || fail "palette not shown again after saving"
check_file "first save"

# 5. Ctrl+W closes the editor (nothing unsaved: no question) and the palette with it.
k ctrl+w
wait_gone "^Sonderzeichen$" || fail "palette stayed after the editor closed"
[ -z "$(xdotool search --onlyvisible --name "^Schließen bestätigen$" 2>/dev/null)" ] || fail "closing asked although all was saved"

# 6. "&Laden...": the manager's list has the unit chosen; Enter loads it. "&Speichern..."
# into the same file ("&Ja"), keeping the progress ("&Nein"): the same bytes again.
k alt+l
manager=$(wait_window "^Lektionen verwalten$") || fail "lesson manager not opened for loading"
sleep 0.5
k Return
wait_gone "^Lektionen verwalten$" || fail "lesson manager still open after loading"
shot walk-loaded
: >"$me/Walk.wdu" # emptied: the second save must write it all again
save_into_same_file "save after loading"
wait_until '[ -s "$me/Walk.wdu" ]' || fail "unit not saved again"
check_file "save after loading"
[ ! -s "$errors" ] || fail "errors reported: $(cat "$errors")"

# 7. The end: Ctrl+W, then Tab to the side button "Sitzung beenden" (the editor's button is
# the current mode's and skipped) and Enter; the login window's "Be&enden".
quit_from_editor
echo "PASS: 20 main and 8 secondary entries typed on a German layout (dead keys, key combinations, Alt + keypad, palette, direct input), saved, closed, loaded and saved again byte for byte; palette above the main window without taking the focus"
