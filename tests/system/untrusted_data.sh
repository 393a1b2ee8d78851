#!/usr/bin/env bash
# Starts the real program on data it must not trust or lose, as a user would meet it:
# a data folder that cannot hold the instance lock is reported as what it is, not as a
# second instance; a store with an account whose name would lead out of the users
# folder starts with one report, offers the other accounts and makes no folder
# outside; folders and the settings file that others could read are tightened, and a
# new file left by a rewrite killed before it took the old file's place is removed; a
# kill while the note of an account deletion waits for OK leaves the deletion stored,
# with no numbered account without a name.
set -u
source "$(dirname "$0")/lib/session.sh"
umask 022
mode() { stat -c %a "$1"; }

# 1. The data folder's place is taken by a file: the lock cannot be made there.
mkdir -p "$XDG_DATA_HOME"
printf 'kein Ordner' >"$data"
"$exe" >"$work/blocked.log" 2>&1 &
blocked=$!
err=$(wait_window "^Fehlermeldung$" "$blocked") || fail "lock failure not reported"
[ -z "$(xdotool search --all --onlyvisible --pid "$blocked" --name "^Harlund's Wendrel$" 2>/dev/null)" ] \
    || fail "lock failure taken for a second instance"
xdotool windowactivate --sync "$err" key alt+e
wait_exit "$blocked" || fail "program did not end from the error window"
rm -f "$data"

# 2. Data of an older version: folders and store readable by others, a left-over new
# file of a unit, and a store with an account named "../Entkommen".
mkdir -p "$data/Users/Anna/Eng" "$XDG_CONFIG_HOME/Wendrel"
printf '"v1.00"\r\n' >"$data/Users/Anna/Eng/Verben.wdu"
printf 'halb' >"$data/Users/Anna/Eng/Verben.wdu.JPJekU"
printf 'eigene Kopie' >"$data/Users/Anna/Eng/Verben.wdu.kopie1"
printf '[Settings]\nLastUser=1\n[VersionInfo]\nFileData=1.00\n' >"$ini"
printf '[Users]\nCount=3\nUser%%231.Name=Anna\nUser%%231.Password=pw1\n' >>"$ini"
printf 'User%%232.Name=Bert\nUser%%232.Password=pw2\nUser%%233.Name=../Entkommen\nUser%%233.Password=x\n' >>"$ini"
chmod 755 "$data" "$data/Users" "$data/Users/Anna" "$XDG_CONFIG_HOME/Wendrel"
chmod 644 "$ini"

"$exe" >"$work/first.log" 2>&1 &
first=$!
err=$(wait_window "^Fehlermeldung$" "$first") || fail "no report of the skipped account"
[ "$(grep -c '"ID: Error(' "$errors")" = 1 ] || fail "errors.txt should hold one record"
grep -q 'Konto 3: Der Name "../Entkommen"' "$errors" || fail "report does not name the account"
xdotool windowactivate --sync "$err" key alt+w
login=$(wait_window "^Anmeldung$") || fail "no login window"
[ ! -e "$XDG_DATA_HOME/Entkommen" ] && [ ! -e "$data/Entkommen" ] || fail "folder made outside the users folder"
[ ! -e "$data/Users/Anna/Eng/Verben.wdu.JPJekU" ] || fail "left-over new file not removed"
[ -e "$data/Users/Anna/Eng/Verben.wdu.kopie1" ] || fail "a file of the user's own removed"
[ "$(mode "$data")" = 700 ] || fail "data folder is $(mode "$data")"
[ "$(mode "$data/Users")" = 700 ] || fail "users folder is $(mode "$data/Users")"
[ "$(mode "$XDG_CONFIG_HOME/Wendrel")" = 700 ] || fail "settings folder is $(mode "$XDG_CONFIG_HOME/Wendrel")"
[ "$(mode "$ini")" = 600 ] || fail "settings file is $(mode "$ini")"

# 3. Anna (preselected as the last user) logs in; her folder is tightened.
xdotool windowactivate --sync "$login"
xdotool key Tab
xdotool type --delay 30 "pw1"
xdotool key Return
wait_window "^Anna - Harlund's Wendrel 0\.20$" >/dev/null || fail "Anna not logged in"
[ "$(mode "$data/Users/Anna")" = 700 ] || fail "user folder is $(mode "$data/Users/Anna")"

# 4. Anna deletes her account; the program is killed while the note waits for OK.
side 200
userdata 86
ask=$(wait_window "^Löschen des Kontos bestätigen$") || fail "no deletion question"
xdotool windowactivate --sync "$ask"
xdotool type --delay 30 "pw1"
xdotool key Return
wait_window "^Harlund's Wendrel$" "$first" >/dev/null || fail "no note after the deletion"
kill -9 "$first"
wait_exit "$first"
grep -q '^Count=1' "$ini" || fail "deletion not stored before the note: $(cat "$ini")"
grep -q '^User%231.Name=Bert' "$ini" || fail "Bert did not move into number 1"
grep -q '^User%232\.\|Entkommen\|Anna' "$ini" && fail "deleted or skipped account left in the store: $(cat "$ini")"
grep -q 'pw2' "$ini" && fail "password stored in the clear"
[ "$(mode "$ini")" = 600 ] || fail "settings file is $(mode "$ini") after the save"
[ -e "$data/Users/Anna/Eng/Verben.wdu" ] || fail "the deleted account's lessons are gone"
echo "PASS: lock failure reported, unsafe account skipped, folders tightened, left-over removed, deletion stored before its note"
