#!/usr/bin/env bash
# End-to-end test of the word explorer on a real X display (Xvfb), driven as a user
# drives it: Ctrl+E in the main window opens it, Ctrl+F and typing filter its table,
# Enter goes to the first entry kept (its occurrences show), and Ctrl+S saves the
# table through the real dialog; the saved file is read back.
#
#   explorer_e2e.sh TELSOM_BINARY [OUTPUT_DIR]
#
# OUTPUT_DIR (default: the current directory) receives explorer.png, the explorer
# after the filter with the occurrences of its first entry, and on failure
# last-screen.png and telsom.log. Exit status: 0 passed, 1 failed, 77 skipped (no X
# server could be started).
set -uo pipefail

APP=${1:?usage: explorer_e2e.sh TELSOM_BINARY [OUTPUT_DIR]}
OUT=${2:-.}
TITLE="Telsom - Woorden & Regels Teller - vs4.0"
EXPLORER="Telsom - Woordenlijst"

app_pid=
work=$(mktemp -d "${TMPDIR:-/tmp}/telsom-e2e.XXXXXX")
source "$(dirname "$0")/e2e_lib.sh"

cleanup() {
    local status=$?
    if ((status != 0 && status != 77)); then
        import -window root "$OUT/last-screen.png" 2>/dev/null
        [[ -f $work/telsom.log ]] && cp "$work/telsom.log" "$OUT/telsom.log" &&
            { log "--- telsom's output:"; cat "$work/telsom.log"; }
    fi
    stop "$app_pid"
    stop "$xvfb_pid"
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

for tool in xdotool import; do
    command -v "$tool" >/dev/null || die "$tool is missing: run 'make setup' (scripts/setup.sh)"
done
[[ -x $APP ]] || die "no program at $APP"
APP=$(cd "$(dirname "$APP")" && pwd)/$(basename "$APP")

start_display 1280 1024

# A short letter (code page 1252, CR LF) where a user keeps one.
docs=$work/disk/home/anneke/Documenten/Brieven/gemeente
mkdir -p "$docs"
printf '%s\r\n' \
    "De gemeente heeft besloten dat de nieuwe bibliotheek in het centrum komt." \
    "De bibliotheek opent in het voorjaar van 2027." \
    "" \
    "Volgens de gemeente komen er elke week meer dan 1.200 bezoekers." \
    "Het gebouw krijgt een leeszaal, een caf$(printf '\xe9') en een tuin op het dak." \
    "Ook de scholen in de buurt gaan er gebruik van maken." >"$docs/bibliotheek.txt"

(cd "$docs" && exec "$APP" bibliotheek.txt) >"$work/telsom.log" 2>&1 &
app_pid=$!
main_window() {
    kill -0 "$app_pid" 2>/dev/null || die "telsom ended before its window appeared"
    wid=$(window_of "^${TITLE}\$") && [[ -n $wid ]]
}
retry 20 main_window || die "the window \"$TITLE\" did not appear"

# Without a window manager nothing gives a window the keyboard: give it explicitly.
explorer_shown() { ex=$(window_of "^${EXPLORER}\$") && [[ -n $ex ]]; }
for _ in 1 2 3; do
    xdotool windowfocus --sync "$wid"
    xdotool key ctrl+e
    retry 5 explorer_shown && break
done
explorer_shown || die "Ctrl+E did not open \"$EXPLORER\""
pass "Ctrl+E in the main window opens \"$EXPLORER\""

# Entries that contain a b and later a k.
xdotool windowfocus --sync "$ex"
xdotool key ctrl+f
xdotool type --delay 20 'b*k'
xdotool key Return
sleep 1 # the occurrences are found in the background
import -window "$ex" "$work/explorer.png" 2>/dev/null &&
    cp "$work/explorer.png" "$OUT/explorer.png" && log "     the explorer: $OUT/explorer.png"

saved=$work/lijst.csv
dialog_shown() { dlg=$(window_of '^Woordenlijst opslaan als$') && [[ -n $dlg ]]; }
xdotool key ctrl+s
if retry 10 dialog_shown; then
    pass "Ctrl+S shows the dialog \"Woordenlijst opslaan als\""
    xdotool windowfocus --sync "$dlg"
    xdotool key ctrl+a
    xdotool type --delay 2 "$saved"
    for _ in 1 2 3; do
        xdotool key Return
        retry 3 window_gone '^Woordenlijst opslaan als$' && break
    done
    window_gone '^Woordenlijst opslaan als$' || fail "the dialog did not accept the typed path"
else
    fail "Ctrl+S in the explorer showed no dialog \"Woordenlijst opslaan als\""
fi

# The dialog is gone before the program writes the file (atomically: it appears whole).
saved_shown() { [[ -f $saved ]]; }
retry 10 saved_shown
warning=$(window_of '^Woordenlijst opslaan$')
[[ -z $warning ]] || fail "the program says the table could not be saved"

# The table as shown: the filter's three entries, most frequent first (ties in the
# list's order), as CSV with semicolons and a byte-order mark.
expected=$'\xEF\xBB\xBF'"Woord;Aantal;%;Lengte"$'\r\n'
expected+="bibliotheek;2;"$'\r\n'"bezoekers;1;"$'\r\n'"gebruik;1;"$'\r\n'
got=
[[ -f $saved ]] && got=$(sed -E 's/;[0-9,]+;[0-9]+\r$/;\r/' "$saved"; printf x)
got=${got%x}
if [[ $got == "$expected" ]]; then
    pass "the saved file holds the filtered table: $(($(wc -l <"$saved") - 1)) rows, with a byte-order mark"
else
    fail "the saved file does not hold the filtered table:"
    [[ -f $saved ]] && od -c "$saved" | head -20
fi
if [[ -f $saved ]] && grep -q $'^bibliotheek;2;3,64;11\r$' "$saved"; then
    pass "its figures: count, share of all 55 words and numbers (a decimal comma) and length"
else
    fail "the row of \"bibliotheek\" does not hold 2, its share and 11"
fi

xdotool windowfocus --sync "$ex"
xdotool key Escape
if retry 5 window_gone "^${EXPLORER}\$" && [[ -n $(window_of "^${TITLE}\$") ]]; then
    pass "Escape closes the explorer; the main window stays"
else
    fail "Escape did not close the explorer, or the main window went with it"
fi

finish
