#!/usr/bin/env bash
# Starts the real program under Xvfb with a window manager and checks, as a user would see
# it: the splash and then the main window come up, the login window follows, a second
# start brings the first one's window to the front and ends without a word, a new account
# is created (the name box refusing forbidden characters), its password is changed (after
# the current one) and used at the next login, the
# account is deleted, the program ends from the login window's "Be&enden" and writes the
# settings, and a newer recorded format version ends in the fatal error window whose
# "&Ende" leaves the settings untouched.
set -u
source "$(dirname "$0")/lib/session.sh"

# 1. Start: splash, then the main window.
"$exe" >"$work/first.log" 2>&1 &
first=$!
wait_window "^Harlund's Wendrel$" "$first" >/dev/null || fail "no splash window"
main=$(wait_window "^Harlund's Wendrel 0\.20$" "$first") || fail "no main window"
# Until it closes, the splash stands in front of the full-screen main window: in the
# window manager's stacking list (bottom to top) it comes after the main window.
splash=""
for _ in $(seq 1 4); do
    splash=$(xdotool search --all --onlyvisible --pid "$first" --name "^Harlund's Wendrel$" 2>/dev/null | head -n 1)
    [ -n "$splash" ] && break
    sleep 0.1
done
[ -n "$splash" ] || fail "the splash vanished when the main window came up"
stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*' | while read -r id; do printf '%d\n' "$id"; done)
below=$(echo "$stacking" | grep -n -x "$main" | cut -d: -f1)
above=$(echo "$stacking" | grep -n -x "$splash" | cut -d: -f1)
[ -n "$below" ] && [ -n "$above" ] && [ "$above" -gt "$below" ] || fail "the main window covers the splash"
# The splash hands over 1.6 s after the main window appears (a search that meets the
# splash while it is being destroyed finds nothing, so wait for three empty looks).
gone=0
for _ in $(seq 1 120); do
    if [ -z "$(xdotool search --all --onlyvisible --pid "$first" --name "^Harlund's Wendrel$" 2>/dev/null)" ]; then
        gone=$((gone + 1))
        [ $gone -ge 3 ] && break
    else
        gone=0
    fi
    sleep 0.25
done

# 2. The login window. A second start while another program's window is in front brings
# the login window to the front and ends without a message of its own; the first keeps
# running.
login=$(wait_window "^Anmeldung$") || fail "no login window"
xmessage -title "Anderes Programm" "Ein anderes Programm" &
other=$!
otherwin=$(wait_window "^Anderes Programm$") || fail "no window of another program"
xdotool windowactivate --sync "$otherwin"
[ "$(xdotool getactivewindow)" = "$otherwin" ] || fail "the other program's window is not in front"
"$exe" >"$work/second.log" 2>&1 &
second=$!
wait_exit "$second" || fail "second instance did not end"
[ "$rc" = 0 ] || fail "second instance exit code $rc"
kill -0 "$first" 2>/dev/null || fail "first instance ended"
wait_until '[ "$(xdotool getactivewindow 2>/dev/null)" = "$login" ]' || fail "the login window did not come to the front"
kill "$other" 2>/dev/null
wait "$other" 2>/dev/null

# 3. A new account with its confirmation and the welcome question.
# The program's icon on its windows, as on its menu entry.
for w in "$main" "$login"; do
    xprop -id "$w" _NET_WM_ICON | grep -q 'Icon (' || fail "window $w has no icon"
done
# A modal window cannot be minimised away from in front of the disabled main window.
xdotool windowminimize "$login"
sleep 1
login=$(wait_window "^Anmeldung$") || fail "the login window stayed minimised"
xdotool windowactivate --sync "$login"
sleep 0.3
# The forbidden characters typed into the name box are refused.
xdotool type --delay 30 "Cl*a/ra"
xdotool key Tab
xdotool type --delay 30 "pw1"
xdotool key Return
confirm=$(wait_window "^Passwort bestätigen$") || fail "no confirmation window"
xdotool windowactivate --sync "$confirm"
xdotool type --delay 30 "pw1"
xdotool key Return
welcome=$(wait_window "^Lektionen aus der Datenbank importieren$") || fail "no welcome question"
xdotool windowactivate --sync "$welcome" key alt+n
note=$(wait_window "^Harlund's Wendrel$") || fail "no note after the welcome question"
xdotool windowactivate --sync "$note" key Return
wait_window "^Clara - Harlund's Wendrel 0\.20$" >/dev/null || fail "main window does not name the user"
grep -q '^User%231.Name=Clara' "$ini" || fail "new account not stored at once"
grep -q 'pw1' "$ini" && fail "password stored in the clear"

# 4. The password change on the settings page, the end of use with side button 8, and a
# login with the new password.
side 200
userdata 58
pwwin=$(wait_window "^Passwort ändern$") || fail "no password window"
xdotool windowactivate --sync "$pwwin"
xdotool type --delay 30 "pw1"
xdotool key Tab
xdotool type --delay 30 "pw22"
xdotool key Tab
xdotool type --delay 30 "pw22"
xdotool key Return
sleep 0.5
grep -q 'pw22' "$ini" && fail "changed password stored in the clear"
side 520
login=$(wait_window "^Anmeldung$") || fail "no login window after the end of use"
xdotool windowactivate --sync "$login"
xdotool key Tab
xdotool type --delay 30 "pw22"
xdotool key Return
sleep 1
[ -z "$(xdotool search --onlyvisible --name '^Anmeldung$' 2>/dev/null)" ] || fail "new password refused"

# 5. The account deleted with its password: the note, then the login window again.
side 200
userdata 86
ask=$(wait_window "^Löschen des Kontos bestätigen$") || fail "no deletion question"
xdotool windowactivate --sync "$ask"
xdotool type --delay 30 "pw22"
xdotool key Return
note=$(wait_window "^Harlund's Wendrel$") || fail "no note after the deletion"
xdotool windowactivate --sync "$note" key Return
login=$(wait_window "^Anmeldung$") || fail "no login window after the deletion"
grep -q '^Count=0' "$ini" || fail "deletion not stored"
grep -q '^User%231.Name' "$ini" && fail "account keys of the deleted account remain"

# 6. "Be&enden" in the login window: the program ends and writes the settings.
xdotool windowactivate --sync "$login" key alt+e
ask=$(wait_window "^Wendrel Bestätigung$") || fail "no question before quitting"
xdotool windowactivate --sync "$ask" key alt+j
wait_exit "$first" || fail "program did not end"
[ "$rc" = 0 ] || fail "exit code $rc"
grep -q '^FileData=1.00' "$ini" || fail "settings not written: $(cat "$ini" 2>/dev/null)"
grep -q '^Count=0' "$ini" || fail "user count not written"
grep -q '^LastUser=1' "$ini" || fail "last user not written"
grep -q 'pw1\|pw22' "$ini" && fail "password stored in the clear"
# The deleted account's lessons stay on disk.
[ -d "$XDG_DATA_HOME/Wendrel/Users/Clara/options" ] || fail "user folders not made"

# 7. A newer recorded format: fatal error window, "&Ende" ends without saving.
printf '[VersionInfo]\nFileData=2.00\n' >"$ini"
cp "$ini" "$work/ini.before"
"$exe" >"$work/third.log" 2>&1 &
third=$!
err=$(wait_window "^Fehlermeldung$" "$third") || fail "no error window"
[ "$(grep -c '"ID: Error(' "$errors")" = 1 ] || fail "errors.txt should hold one record"
xdotool windowactivate --sync "$err" key alt+e
wait_exit "$third" || fail "program did not end from the error window"
cmp -s "$ini" "$work/ini.before" || fail "settings changed by the fatal end"
[ "$(grep -c '"ID: Error(' "$errors")" = 1 ] || fail "errors.txt should still hold one record"
echo "PASS: start, a second start bringing the first to the front, new account, password change, end of use, login, deletion, ordinary end, fatal end"
