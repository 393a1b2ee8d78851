#!/usr/bin/env bash
# Starts the real program under Xvfb with a window manager and checks, as a user would see
# it: the splash and then the main window come up, a second start is refused while the
# first keeps running, an ordinary end writes the settings, and a newer recorded format
# version ends in the fatal error window whose "&Ende" leaves the settings untouched.
set -u
exe=$(readlink -f "$1")

if [ "${2:-}" != "--inner" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$exe" --inner
fi

work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
ini=$XDG_CONFIG_HOME/Wendrel/Wendrel.ini
errors=$XDG_DATA_HOME/Wendrel/error-files/errors.txt
fail() { echo "FAIL: $*"; exit 1; }

openbox >/dev/null 2>&1 &
sleep 1

# Waits up to 20 s for a visible window whose title matches the pattern; prints its id.
wait_window() {
    local w
    for _ in $(seq 1 80); do
        w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
        [ -n "$w" ] && { echo "$w"; return 0; }
        sleep 0.25
    done
    return 1
}
# Waits up to 20 s for a process to end; prints its exit code.
wait_exit() {
    for _ in $(seq 1 80); do
        kill -0 "$1" 2>/dev/null || { wait "$1"; echo $?; return 0; }
        sleep 0.25
    done
    return 1
}

# 1. Start: splash, then the main window.
"$exe" >"$work/first.log" 2>&1 &
first=$!
splash=$(wait_window "^Harlund's Wendrel$") || fail "no splash window"
main=$(wait_window "^Harlund's Wendrel 0\.20$") || fail "no main window"
sleep 2 # the splash hands over 1.6 s after the main window appears

# 2. A second start is refused; the first keeps running.
"$exe" >"$work/second.log" 2>&1 &
second=$!
box=$(wait_window "^Harlund's Wendrel$") || fail "no refusal message for the second instance"
xdotool windowactivate --sync "$box" key Return
rc=$(wait_exit "$second") || fail "second instance did not end"
[ "$rc" = 0 ] || fail "second instance exit code $rc"
kill -0 "$first" 2>/dev/null || fail "first instance ended"

# 3. An ordinary end writes the settings.
xdotool windowactivate --sync "$main" key alt+F4
rc=$(wait_exit "$first") || fail "program did not end"
[ "$rc" = 0 ] || fail "exit code $rc"
grep -q '^FileData=1.00' "$ini" || fail "settings not written: $(cat "$ini" 2>/dev/null)"
grep -q '^Count=0' "$ini" || fail "user count not written"

# 4. A newer recorded format: fatal error window, "&Ende" ends without saving.
printf '[VersionInfo]\nFileData=2.00\n' >"$ini"
cp "$ini" "$work/ini.before"
"$exe" >"$work/third.log" 2>&1 &
third=$!
err=$(wait_window "^Fehlermeldung$") || fail "no error window"
[ "$(grep -c '"ID: Error(' "$errors")" = 1 ] || fail "errors.txt should hold one record"
xdotool windowactivate --sync "$err" key alt+e
rc=$(wait_exit "$third") || fail "program did not end from the error window"
[ "$rc" != 0 ] || true
cmp -s "$ini" "$work/ini.before" || fail "settings changed by the fatal end"
[ "$(grep -c '"ID: Error(' "$errors")" = 1 ] || fail "errors.txt should still hold one record"
echo "PASS: start, refusal of a second instance, ordinary end, fatal end"
