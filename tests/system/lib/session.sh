# The set-up shared by the whole-program checks in tests/system/*.sh, sourced with the
# program's path as $1: the check re-runs itself under Xvfb, gets fresh data and
# configuration folders and a window manager, and finds the helpers below.
set -u
exe=$(readlink -f "$1")

if [ "${2:-}" != "--inner" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$exe" --inner
fi

# The program must use the X server, whatever the test run sets for the other tests.
export QT_QPA_PLATFORM=xcb
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; [ -n "${KEEP:-}" ] && cp -r "$work" /tmp/sysrun; rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run
# Reading aloud goes to the stand-in engine: no check starts the system's speech server.
export WENDREL_SPEECH=stand-in
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
ini=$XDG_CONFIG_HOME/Wendrel/Wendrel.ini
data=$XDG_DATA_HOME/Wendrel
errors=$data/error-files/errors.txt
fail() { echo "FAIL: $*"; exit 1; }

openbox >/dev/null 2>&1 &
sleep 1

# Waits up to 30 s for a visible window whose title matches the pattern (of the given
# process, when a pid is passed); prints its id.
wait_window() {
    local w
    for _ in $(seq 1 120); do
        if [ -n "${2:-}" ]; then
            w=$(xdotool search --all --onlyvisible --pid "$2" --name "$1" 2>/dev/null | head -n 1)
        else
            w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
        fi
        [ -n "$w" ] && { echo "$w"; return 0; }
        sleep 0.25
    done
    return 1
}
# Waits up to 30 s for no visible window with that title to be left.
wait_gone() {
    for _ in $(seq 1 120); do
        [ -z "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ] && return 0
        sleep 0.25
    done
    return 1
}
# Waits up to 30 s for a process (a child of this shell) to end; its exit code goes to
# $rc. Not run in a subshell: only this shell can collect its children's exit codes.
wait_exit() {
    for _ in $(seq 1 120); do
        if ! kill -0 "$1" 2>/dev/null; then
            wait "$1"
            rc=$?
            return 0
        fi
        sleep 0.25
    done
    return 1
}

# Waits up to 10 s for a shell condition to hold.
wait_until() {
    for _ in $(seq 1 40); do
        eval "$1" && return 0
        sleep 0.25
    done
    return 1
}

# Places on the centred panel of the main window: side button i at (16, y), the
# settings page's "Benutzerdaten" buttons at (440, 58) and (440, 86), 115 x 23.
px=$(( (1280 - 792) / 2 )) py=$(( (1024 - 592) / 2 ))
side() { xdotool mousemove $((px + 16 + 27)) $((py + $1 + 27)) click 1; sleep 0.5; }
userdata() { xdotool mousemove $((px + 440 + 57)) $((py + $1 + 11)) click 1; }

# A new account made at the login window (name, password typed, the password confirmed);
# the welcome question for new users is left open in $welcome.
new_account() {
    login=$(wait_window "^Anmeldung$") || fail "no login window"
    xdotool windowactivate --sync "$login" type --delay 30 "$1"
    xdotool key Tab type --delay 30 "$2"
    xdotool key Return
    confirm=$(wait_window "^Passwort bestätigen$") || fail "no confirmation window"
    xdotool windowactivate --sync "$confirm" type --delay 30 "$2"
    xdotool key Return
    welcome=$(wait_window "^Lektionen aus der Datenbank importieren$") || fail "no welcome question"
}
# The welcome question answered No and its note closed; $main is the main window of the
# account named.
decline_collection() {
    xdotool windowactivate --sync "$welcome" key alt+n
    note=$(wait_window "^Harlund's Wendrel$") || fail "no note after the welcome question"
    xdotool windowactivate --sync "$note" key Return
    main=$(wait_window "^$1 - Harlund's Wendrel 0\\.20$") || fail "no main window for $1"
}
# The program started (its output in $work/program.log, its process in $program), a new
# account $1 with the password $2 made at the login window and the welcome question
# declined; $main is then the account's main window.
start_with_new_account() {
    "$exe" >"$work/program.log" 2>&1 &
    program=$!
    main=$(wait_window "^Harlund's Wendrel 0\.20$" "$program") || fail "no main window"
    new_account "$1" "$2"
    decline_collection "$1"
}

# Keys and text as a user types them, with the pauses the program needs between them.
k() { xdotool key --delay 70 "$@"; sleep 0.2; }
t() { xdotool type --delay 40 "$1"; sleep 0.1; }

# The steps of the checks that run tests and learning runs.
# A unit file's lines, quoted and ended by CR LF as in the program's files.
lines() { for l in "$@"; do printf '"%b"\r\n' "$l"; done; }
# With SHOTS=<folder> (and ImageMagick's import) the screen is saved there as $1.png.
shot() {
    [ -n "${SHOTS:-}" ] && command -v import >/dev/null || return 0
    mkdir -p "$SHOTS"
    import -window root "$SHOTS/$1.png"
}
# A control at (x, y) of the main window's page, which sits at (80, 16) on the panel.
page_click() { xdotool mousemove $((px + 80 + $1)) $((py + 16 + $2)) click 1; sleep 0.3; }
# Types and presses Enter, and presses keys, into whatever has the focus.
say() { xdotool type --delay 20 "$1"; xdotool key Return; sleep 0.4; }
press() { xdotool key "$@"; sleep 0.4; }
# After a dialog or the study window has closed, the main window takes the focus back by
# itself (a user waits for that before typing).
main_active() { wait_until '[ "$(xdotool getactivewindow 2>/dev/null)" = "$main" ]' || fail "main window not active ($1)"; }
# The study window of the program started, now in $study; $1 names the step.
study_window() { study=$(wait_window "^Harlund's Wendrel\$" "$program") || fail "no study window ($1)"; sleep 0.4; }
# The review at the end of a run closed with Enter: the run's window goes with it and the
# main window has the focus again. $1 names the step and the screenshot of the review.
review_closed() {
    review=$(wait_window "^Abschlussbesprechung$") \
        || fail "no review ($1): the run ended early? Windows: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|')"
    sleep 0.5
    shot "$1"
    xdotool windowactivate --sync "$review" key Return
    wait_gone "^Abschlussbesprechung$" || fail "review stayed ($1)"
    wait_gone "^Harlund's Wendrel\$" || fail "study window stayed after the review ($1)"
    main_active "after the run ($1)"
}

# The lesson manager opened by the page's key $1 (alt+h on the test page, alt+l on the
# learning page); its window is then in $manager.
open_manager() {
    xdotool windowactivate --sync "$main" key "$1"
    manager=$(wait_window "^Lektionen verwalten$") || fail "lesson manager not opened by $1"
    sleep 0.5
}
# The unit for the page shown: the lesson manager opened by the key $1, the key $2 goes to
# the first unit whose name starts with it and Enter chooses it; the main window then has
# the focus again.
choose_unit() {
    open_manager "$1"
    xdotool windowactivate --sync "$manager" key --delay 80 "$2" Return
    wait_gone "^Lektionen verwalten$" || fail "manager still open after choosing $2"
    main_active "after choosing $2"
}
# The test page with the unit whose name starts with $1 chosen and the order fixed; the
# other choices as the user left them.
test_page_with_unit() {
    side 144
    choose_unit alt+h "$1"
    page_click 28 343 # "Fest vorgegebene"
}
# "S&tart" on the page shown; the run's window is then in $study. $1 names the step.
start_run() {
    xdotool key alt+t
    study_window "$1"
}

# The login window's "Be&enden", confirmed; the program must end with exit code 0.
leave_from_login() {
    login=$(wait_window "^Anmeldung$") || fail "no login window at the end"
    xdotool windowactivate --sync "$login" key alt+e
    ask=$(wait_window "^Wendrel Bestätigung$") || fail "no question before quitting"
    xdotool windowactivate --sync "$ask" key alt+j
    wait_exit "$program" || fail "program did not end"
    [ "$rc" = 0 ] || fail "exit code $rc"
}

# The end of use (side button 8), then the login window's "Be&enden" confirmed.
quit_from_login() {
    side 520
    leave_from_login
}

# From the editor: Ctrl+W closes it (nothing unsaved), Tab to the side button "Sitzung
# beenden" (the editor's own button is the current mode's and skipped), Enter; then the
# login window's "Be&enden".
quit_from_editor() {
    k ctrl+w Tab Tab Tab Tab Tab Tab Return
    leave_from_login
}

# The editor's "&Speichern..." of the unit as it is, into its own file, keeping its
# progress values. $1 names the step for a failure.
save_into_same_file() {
    k alt+s
    ask=$(wait_window "^Speichern bestätigen$") || fail "$1: no question about saving into the same file"
    xdotool windowactivate --sync "$ask" key alt+j
    ask=$(wait_window "^Überschreiben bestätigen$") || fail "$1: no question about the progress values"
    xdotool windowactivate --sync "$ask" key alt+n
    wait_gone "^Überschreiben bestätigen$" || fail "question stayed"
    sleep 0.5
}

# The editor's "&Speichern..." of a new unit: the lesson manager's save mode, the name
# $1 typed and Enter; the unit must then be in the folder $2.
save_new_unit_as() {
    k alt+s
    wait_window "^Lektionen verwalten$" >/dev/null || fail "lesson manager not opened for saving"
    sleep 0.5
    t "$1"; k Return
    wait_gone "^Lektionen verwalten$" || fail "lesson manager still open after saving"
    wait_until "[ -f \"$2/$1.wdu\" ]" || fail "unit not saved"
}
