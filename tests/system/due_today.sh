#!/usr/bin/env bash
# Tests over the entries due today, with the real program under Xvfb and WENDREL_TODAY
# set to three days in turn. A unit of five entries (cat, dog, cow, pig, hen) is tested
# on 2 March with "Nur fällige Vokabeln abfragen" ticked: cat and cow right, dog and pig
# wrong, hen right after a hint. The schedule then holds what the memory model gives:
# due on 4 March, 3 March and 3 March. On 3 March the same choice asks exactly the three
# entries due (dog right, pig wrong, hen right); on 5 March the start page's line
# "Heute fällig" starts the test of exactly cat, dog, cow and pig (hen is due on 8 March),
# which is closed early: the answers given are kept.
#
# With SHOTS=<folder> (and ImageMagick's import) the screen is saved at each step.
source "$(dirname "$0")/lib/session.sh"

me=$XDG_DATA_HOME/Wendrel/Users/Dora
schedule=$me/options/Schedule.dat
log=$me/options/DataTends.dat

# The key of an entry in the schedule: FNV-1a (64 bits) over the UTF-16 code units of its
# foreign text, a unit separator and its native text, in 16 hex digits.
key() {
    python3 -c 'import sys
h = 0xcbf29ce484222325
for c in sys.argv[1].encode("utf-16-le").decode("utf-16-le") + "\x1f" + sys.argv[2]:
    h = ((h ^ ord(c)) * 0x100000001b3) & 0xFFFFFFFFFFFFFFFF
print("%016x" % h)' "$1" "$2"
}
# The entry's line: last review, due day, reviews and lapses as expected.
expect_line() {
    grep -qP "^Dora/Tiere\\.wdu\\t$(key "$1" "$2")\\t[0-9.]+\\t[0-9.]+\\t$3\\t$4\\t$5\\t$6\$" "$schedule" \
        || fail "schedule line of $1 (last $3, due $4, $5 reviews, $6 lapses): $(cat "$schedule")"
}
# Logs Dora in (the login window offers her as the last user).
log_in() {
    login=$(wait_window "^Anmeldung$") || fail "no login window"
    xdotool windowactivate --sync "$login" key Tab type --delay 30 "pw1"
    xdotool key Return
    wait_gone "^Anmeldung$" || fail "login refused"
    main=$(wait_window "^Dora - Harlund's Wendrel 0\\.20$") || fail "no main window for Dora"
    sleep 0.5
}
start_on() {
    WENDREL_TODAY=$1 "$exe" >>"$work/program.log" 2>&1 &
    program=$!
}
newest_score() { tr -d '\r' <"$log" | grep -m1 '^#' | cut -d, -f1; }

# 1. 2 March: a new account, its unit put into its folder, the due choice ticked.
start_on 2026-03-02
main=$(wait_window "^Harlund's Wendrel 0\.20$" "$program") || fail "no main window"
new_account "Dora" "pw1"
decline_collection "Dora"
lines "v1.00" "i0;01.03.2026;5;00.00.0000" "i1;Tiere" "i2;" "1<;>M<;>cat<;>Katze<;><;>" "2<;>M<;>dog<;>Hund<;><;>" \
    "3<;>M<;>cow<;>Kuh<;><;>" "4<;>M<;>pig<;>Schwein<;><;>" "5<;>M<;>hen<;>Huhn<;><;>" >"$me/Tiere.wdu"
test_page_with_unit t
page_click 368 386                        # "Nur fällige Vokabeln abfragen"
shot 01_test_page_due
grep -q 'NurFaellige=true' "$me/options/Schedule.ini" || fail "due choice not kept: $(cat "$me/options/Schedule.ini")"
start_run "2 March"
say "cat"; press Return
say "x"; press Return                     # dog wrong
say "cow"; press Return
say "x"; press Return                     # pig wrong
press F1; say "hen"; press Return         # hen right after a hint
say "dog"; press Return                   # the repeat phase does not move the schedule
say "pig"; press Return
say "hen"; press Return
review_closed 02_review_day0
[ "$(newest_score)" = "#40" ] || fail "2 March: score $(newest_score)"
[ "$(grep -c $'^Dora/Tiere' "$schedule")" = 5 ] || fail "2 March: $(cat "$schedule")"
expect_line cat Katze 2026-03-02 2026-03-04 1 0
expect_line dog Hund 2026-03-02 2026-03-03 1 0
expect_line cow Kuh 2026-03-02 2026-03-04 1 0
expect_line pig Schwein 2026-03-02 2026-03-03 1 0
expect_line hen Huhn 2026-03-02 2026-03-03 1 0
quit_from_login

# 2. 3 March: the test page's due test asks dog, pig and hen, in the unit's order.
start_on 2026-03-03
log_in
test_page_with_unit t                     # "Nur fällige Vokabeln abfragen" still ticked
start_run "3 March"
say "dog"; press Return
say "x"; press Return                     # pig wrong again
say "hen"; press Return
say "pig"; press Return                   # the repeat
review_closed 03_review_day1
[ "$(newest_score)" = "#67" ] || fail "3 March: score $(newest_score) (not the three due entries)"
expect_line cat Katze 2026-03-02 2026-03-04 1 0
expect_line dog Hund 2026-03-03 2026-03-05 2 0
expect_line pig Schwein 2026-03-03 2026-03-04 2 1
expect_line hen Huhn 2026-03-03 2026-03-08 2 0
quit_from_login

# 3. 5 March: at the start page its line starts the test of the four entries due (cat,
# dog, cow, pig; hen is due on 8 March), in the test page's standard (random) order. All
# five answers are wrong: four first answers move the four schedules, the fifth is a
# repeat and moves none. The test is then closed by the window manager, before its end:
# what was answered is kept.
start_on 2026-03-05
log_in
shot 04_start_page_due
xdotool mousemove $((px + 80 + 40)) $((py + 256 + 14)) click 1
study_window "5 March"
for _ in 1 2 3 4 5; do
    say "x"; press Return
done
press alt+F4
wait_gone "^Harlund's Wendrel\$" || fail "study window stayed after alt+F4"
main_active "after the test closed early"
expect_line cat Katze 2026-03-05 2026-03-06 2 1
expect_line dog Hund 2026-03-05 2026-03-06 3 1
expect_line cow Kuh 2026-03-05 2026-03-06 2 1
expect_line pig Schwein 2026-03-05 2026-03-06 3 2
expect_line hen Huhn 2026-03-03 2026-03-08 2 0
quit_from_login
[ ! -s "$errors" ] || fail "error reports: $(cat "$errors")"
echo "PASS: due tests on 2, 3 and 5 March asked exactly the entries the memory model made due; the start page's line started the last one, closed early with its answers kept"
