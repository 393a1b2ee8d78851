#!/usr/bin/env bash
# Import and export tried as a user would, with the real program under Xvfb and the
# keyboard: a unit from a folder outside the users folder is imported into the editor,
# exported, imported again and saved into the user's folder; each written unit holds the
# same bytes as the original apart from the dates an import renews. The unit then goes
# out as a CSV table and a KVTML file, and each comes back with the same entries.
source "$(dirname "$0")/lib/session.sh"

docs=$work/docs
me=$XDG_DATA_HOME/Wendrel/Users/Clara
mkdir -p "$docs"
# The original: Windows-1252 text (ä \344, ß \337), notes with a line break, main and
# secondary entries, a remark with the table's delimiter and a comma.
printf '"v1.00"\r\n"i0;14.07.2002;5;15.08.2003"\r\n"i1;Unregelm\344\337ige Verben"\r\n"i2;Zeile 1#Zeile 2"\r\n' >"$docs/Verben.wdu"
printf '"1<;>M<;>go<;>gehen<;>g@U<;>irregular; went, gone"\r\n"1.0<;>S<;>went<;>ging<;><;>"\r\n' >>"$docs/Verben.wdu"
printf '"1.1<;>S<;>gone<;>gegangen<;><;>"\r\n"2<;>M<;>street<;>Stra\337e<;><;>"\r\n"3<;>M<;>be<;>sein<;><;>"\r\n' >>"$docs/Verben.wdu"

# The same unit apart from line 2 (creation and last-test dates).
same_unit() { cmp -s <(sed 2d "$1") <(sed 2d "$2"); }
same_entries() { cmp -s <(sed 1,4d "$1") <(sed 1,4d "$2"); }
today=$(date +%d.%m.%Y)

# Sends keys to the window titled $1 once it is there.
dialog() {
    local w
    w=$(wait_window "^$1\$") || fail "no window \"$1\""
    sleep 0.4
    xdotool windowactivate --sync "$w" key --delay 120 "${@:2}"
    sleep 0.5
}
# The editor's import: the folder list on the current folder (Tab, Return lists its
# files), the format chosen with Down presses in the format list, the first file chosen
# (Home in the file list).
import_file() {
    xdotool windowactivate --sync "$main" key alt+i
    dialog "Importieren einer Vokabeldatei" Tab Return
    local formats=("${@}")
    [ ${#formats[@]} -gt 0 ] && dialog "Importieren einer Vokabeldatei" Tab Tab Tab "${formats[@]}" shift+Tab shift+Tab shift+Tab
    dialog "Importieren einer Vokabeldatei" Tab Home Return
    wait_gone "^Importieren einer Vokabeldatei$" || fail "import window stayed"
}
# The editor's export under the name $1, the format chosen with the Down presses after
# it: the folder listed, Tab on to the format list and back to the name.
export_file() {
    local name=$1
    shift
    xdotool windowactivate --sync "$main" key alt+x
    # A new format lists its files and empties the name: the format goes first.
    dialog "Exportieren einer Lektion" Tab Return Tab Tab Tab "$@" shift+Tab
    xdotool type --delay 30 "$name"
    xdotool key Return
    wait_gone "^Exportieren einer Lektion$" || fail "export window stayed"
}

# 1. A new account; the welcome question answered No.
(cd "$docs" && exec "$exe") >"$work/program.log" 2>&1 &
program=$!
main=$(wait_window "^Harlund's Wendrel 0\.20$" "$program") || fail "no main window"
new_account "Clara" "pw1"
decline_collection "Clara"

# 2. The editor imports the unit from the folder the program started in, and exports it.
side 32
import_file
export_file "Kopie.wdu"
[ -f "$docs/Kopie.wdu" ] || fail "export did not write Kopie.wdu: $(ls "$docs")"
[ ! -e "$docs/Kopie.wdu.wdu" ] || fail "extension written twice"
same_unit "$docs/Verben.wdu" "$docs/Kopie.wdu" || fail "exported unit differs: $(diff <(sed 2d "$docs/Verben.wdu") <(sed 2d "$docs/Kopie.wdu"))"
sed -n 2p "$docs/Kopie.wdu" | grep -q "^\"i0;$today;5;00.00.0000\"" || fail "dates of the import: $(sed -n 2p "$docs/Kopie.wdu")"

# 3. The copy imported again (no question: nothing changed) and saved into the user's folder.
import_file
xdotool windowactivate --sync "$main" key alt+s
# The name box has the focus with the proposed name selected.
dialog "Lektionen verwalten" ctrl+a
xdotool type --delay 30 "Verben"
xdotool key Return
wait_gone "^Lektionen verwalten$" || fail "lesson manager stayed after saving"
wait_until '[ -f "$me/Verben.wdu" ]' || fail "unit not saved into the user's folder"
same_unit "$docs/Verben.wdu" "$me/Verben.wdu" || fail "saved unit differs: $(diff <(sed 2d "$docs/Verben.wdu") <(sed 2d "$me/Verben.wdu"))"

# 4. Out as a table and as a KVTML file; both read back give the same entries (and the
# KVTML file the same description and notes).
export_file "Tabelle" Down
export_file "Liste" Down Down
[ -f "$docs/Tabelle.csv" ] && [ -f "$docs/Liste.kvtml" ] || fail "table or KVTML file missing: $(ls "$docs")"
head -c 60 "$docs/Tabelle.csv" | grep -q "Fremdsprache;Muttersprache;Aussprache;Anmerkung;Art" || fail "table header"
grep -q '<kvtml version="2.0">' "$docs/Liste.kvtml" || fail "no KVTML 2 file"
import_file Down
export_file "ausCsv"
same_entries "$docs/Verben.wdu" "$docs/ausCsv.wdu" || fail "entries from the table differ: $(diff <(sed 1,4d "$docs/Verben.wdu") <(sed 1,4d "$docs/ausCsv.wdu"))"
import_file Down Down
export_file "ausKvtml"
same_unit "$docs/Verben.wdu" "$docs/ausKvtml.wdu" || fail "unit from KVTML differs: $(diff <(sed 2d "$docs/Verben.wdu") <(sed 2d "$docs/ausKvtml.wdu"))"

# 5. A folder selected in the folder list (End selects the last subfolder, as one click
# on it does, without opening it) is the folder: the export goes into it, and the next
# import window opens in it, the folder used last, and lists its files.
mkdir "$docs/Ziel"
xdotool windowactivate --sync "$main" key alt+x
dialog "Exportieren einer Lektion" Tab End Tab Tab
xdotool type --delay 30 "Einzeln"
xdotool key Return
wait_gone "^Exportieren einer Lektion$" || fail "export window stayed"
[ -f "$docs/Ziel/Einzeln.wdu" ] || fail "export not in the selected folder: $(ls "$docs" "$docs/Ziel")"
xdotool windowactivate --sync "$main" key alt+i
dialog "Importieren einer Vokabeldatei" Tab Return
dialog "Importieren einer Vokabeldatei" Tab Home Return
wait_gone "^Importieren einer Vokabeldatei$" || fail "import in the folder used last listed nothing"
[ ! -s "$errors" ] || fail "errors reported: $(cat "$errors")"

# 6. The end: the login window's "Be&enden".
quit_from_login
echo "PASS: unit imported, exported, imported again and saved byte for byte; CSV and KVTML exported and imported with the same entries; export into a folder selected without opening it, the next import there"
