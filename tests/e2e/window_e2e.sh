#!/usr/bin/env bash
# End-to-end test of the real program on a real X display (Xvfb), driven the way a
# user drives it: xdotool clicks and types, xclip reads and fills the clipboard, and
# ImageMagick looks at the window's pixels.
#
#   window_e2e.sh TELSOM_BINARY [OUTPUT_DIR]
#
# OUTPUT_DIR (default: the current directory) receives window.png, the window after
# the file scan, window-200.png, the window at 200 %, progress.png, the progress dialog
# over the window while a pipe is read, and on failure last-screen.png and telsom.log.
# Exit status: 0 passed, 1 failed, 77 skipped (no X server could be started).
set -uo pipefail

APP=${1:?usage: window_e2e.sh TELSOM_BINARY [OUTPUT_DIR]}
OUT=${2:-.}
TITLE="Telsom - Woorden & Regels Teller - vs4.0"
CRLF=$'\r\n'

# Control centres and label boxes, relative to the window's client area.
OPEN_BTN=(72 47)    # btOpen 8,35 128x24
PASTE_BTN=(176 47)  # btPlaktxt 143,35 67x24
COPY_LIST=(261 471) # btCopie 224,460 75x22
COPY_INFO=(376 471) # btCopyInf 339,460 75x22
HELP_BTN=(456 18)   # btHelp 445,5 23x26
CLOSE_BTN=(456 474) # SpeedButton1 445,463 23x22
CLIENT_W=474
CLIENT_H=491
# Room for the window at 200 % (948x982 device pixels).
SCREEN_W=1280
SCREEN_H=1024

app_pid=
xclip_pid=
feeder_pid=
work=$(mktemp -d "${TMPDIR:-/tmp}/telsom-e2e.XXXXXX")
source "$(dirname "$0")/e2e_lib.sh"

cleanup() {
    local status=$?
    if ((status != 0 && status != 77)); then
        [[ -f $work/screen.png ]] && cp "$work/screen.png" "$OUT/last-screen.png"
        [[ -f $work/telsom.log ]] && cp "$work/telsom.log" "$OUT/telsom.log" &&
            { log "--- telsom's output:"; cat "$work/telsom.log"; }
    fi
    stop "$app_pid"
    stop "$xclip_pid"
    stop "$feeder_pid"
    stop "$xvfb_pid"
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

for tool in xdotool xclip import convert; do
    command -v "$tool" >/dev/null || die "$tool is missing: run 'make setup' (scripts/setup.sh)"
done
[[ -x $APP ]] || die "no program at $APP"
APP=$(cd "$(dirname "$APP")" && pwd)/$(basename "$APP") # it starts in another folder

# --- X server ------------------------------------------------------------------------
start_display "$SCREEN_W" "$SCREEN_H"

# --- Helpers on the display --------------------------------------------------------------
wx=0 wy=0

click() { # x y, relative to the main window
    xdotool mousemove $((wx + $1)) $((wy + $2)) click 1
}

screenshot() { # name [width height]: the window's client area, by default at 100 %
    import -window root "$work/screen.png" 2>/dev/null &&
        convert "$work/screen.png" -crop "${2:-$CLIENT_W}x${3:-$CLIENT_H}+${wx}+${wy}" +repage \
            "$work/$1"
}

clipboard() {
    timeout 5 xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null
}

# Puts TEXT on the clipboard from an xclip kept in the foreground (-quiet), so that its
# pid is known; it ends by itself once another client takes the clipboard over.
offer_clipboard() {
    stop "$xclip_pid"
    printf '%s' "$1" >"$work/offer.txt"
    xclip -selection clipboard -i -quiet "$work/offer.txt" >/dev/null 2>&1 &
    xclip_pid=$!
    retry 5 clipboard_is "$work/offer.txt"
}

clipboard_is() { # file: the clipboard holds exactly the file's bytes
    clipboard >"$work/clip.txt" && cmp -s "$work/clip.txt" "$1"
}

# check_copy NAME BUTTON_X BUTTON_Y EXPECTED: press a copy button, then read the clipboard
# until it holds EXPECTED byte for byte. A sentinel put there first proves that the
# press itself copied.
check_copy() {
    local name=$1 x=$2 y=$3
    printf '%s' "$4" >"$work/expected.txt"
    offer_clipboard "sentinel $RANDOM" || { fail "$name: could not put a sentinel on the clipboard"; return; }
    click "$x" "$y"
    if retry 5 clipboard_is "$work/expected.txt"; then
        pass "$name: the clipboard holds the exact text ($(wc -c <"$work/expected.txt") bytes)"
    else
        fail "$name: the clipboard does not hold the expected text"
        diff <(od -c "$work/expected.txt") <(od -c "$work/clip.txt") | head -20
    fi
}

# ink IMAGE X Y W H: bounding box "left top right bottom" of the pixels in the box that
# differ from the window's background, relative to the window; empty when there are none.
bg=
ink() {
    local box
    box=$(convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -bordercolor "$bg" -border 1 \
        -format '%@' info: 2>/dev/null)
    [[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 0
    local w=${BASH_REMATCH[1]} h=${BASH_REMATCH[2]} x=${BASH_REMATCH[3]} y=${BASH_REMATCH[4]}
    ((w > 0 && h > 0)) || return 0
    # -1: the border added above shifts the box by one pixel.
    echo $(($2 + x - 1)) $(($3 + y - 1)) $(($2 + x - 1 + w - 1)) $(($3 + y - 1 + h - 1))
}

# The labels: name, left, top, height, and the right end of the room they may fill
# (the next control on the same row, or the window's edge).
LABELS=(
    "Label10 9 11 16 409" "Label5 224 39 20 474"
    "Label0 224 73 16 474" "Label9 224 96 16 287" "Label1 287 96 16 474"
    "Label8 287 119 16 474" "Label4 287 143 16 474" "Label6 224 166 16 474"
    "Label14 224 185 16 287" "Label3 287 185 16 474" "Label13 287 208 16 474"
    "Label12 224 231 16 474" "Label2 224 257 16 474" "Label16 224 280 16 287"
    "Label15 287 280 16 474" "Label18 287 304 16 474" "Label20 287 327 16 474"
    "Label7 224 351 16 474" "Label11 224 371 16 474" "Label19 224 402 16 262"
    "Label17 262 402 16 474"
)
# Labels whose text after the scan is longer than their design caption.
GROWN="Label0 Label1 Label8 Label4 Label6 Label3 Label13 Label12 Label2 Label15 Label18 Label20 Label7 Label17"

declare -A width_before height_before
measure_labels() { # image phase: every label shows ink at its place, inside its room
    local image=$1 phase=$2 spec name left top height limit box ok=1
    for spec in "${LABELS[@]}"; do
        read -r name left top height limit <<<"$spec"
        box=$(ink "$image" "$left" "$top" $((limit - left)) "$height")
        if [[ -z $box ]]; then
            fail "$phase: $name shows nothing at $left,$top"
            ok=0
            continue
        fi
        read -r x0 y0 x1 y1 <<<"$box"
        if ((x0 > left + 3)); then
            fail "$phase: $name's text starts at x=$x0, not at its left edge $left"
            ok=0
        fi
        # A label whose text reaches the end of its room is cut there: by the window's
        # edge or by the control beside it.
        if ((x1 >= limit - 2)); then
            fail "$phase: $name's text runs to x=$x1, into the end of its room at $limit"
            ok=0
        fi
        if ((y1 - y0 + 1 < 7)); then
            fail "$phase: $name shows only $((y1 - y0 + 1)) rows of text: clipped"
            ok=0
        fi
        if [[ $phase == before ]]; then
            width_before[$name]=$((x1 - x0 + 1))
            height_before[$name]=$((y1 - y0 + 1))
        elif [[ " $GROWN " == *" $name "* ]] && ((x1 - x0 + 1 <= ${width_before[$name]})); then
            fail "after the scan: $name is $((x1 - x0 + 1)) px wide, not wider than its caption" \
                "(${width_before[$name]} px): its longer text is cut"
            ok=0
        fi
    done
    ((ok)) && pass "$phase: all ${#LABELS[@]} labels show text at their place, within the window, none cut"
    return $((!ok))
}

list_rows() { # image: the number of text rows shown in the word list
    convert "$1" -crop 198x417+10+64 +repage -colorspace gray -threshold 60% -negate \
        -scale 1x417! -threshold 0 -depth 8 txt:- 2>/dev/null |
        awk 'NR > 1 { on = /#FFFFFF/; if (on && !was) runs++; was = on } END { print runs + 0 }'
}

# --- Start ------------------------------------------------------------------------------
# The worked example: two lines of text and an empty one, CR LF, code page 1252.
# It lies where a user keeps letters: "Bestand:" shows the last 50 characters of the
# name, "/home/anneke/Documenten/Brieven/gemeente/brief.txt", so the saved window
# (docs/screenshot.png) shows an ordinary path rather than the scratch folder's.
docs=$work/disk/home/anneke/Documenten/Brieven/gemeente
mkdir -p "$docs"
fixture=$docs/brief.txt
printf 'De kat zat op de mat.\r\n\r\nOp 08.04.2026 zat de kat er weer.\r\n' >"$fixture"

main_window() {
    kill -0 "$app_pid" 2>/dev/null || die "telsom ended before its window appeared"
    wid=$(window_of "^${TITLE}\$") && [[ -n $wid ]]
}

# start_app SCALE [ARGUMENT...]: starts the program in the folder of the fixture, on a
# screen scaled by SCALE, and waits for its window; sets wx, wy, WIDTH and HEIGHT.
start_app() {
    (cd "$docs" && exec env QT_SCALE_FACTOR="$1" "$APP" "${@:2}") \
        >"$work/telsom.log" 2>&1 &
    app_pid=$!
    retry 20 main_window || die "the window \"$TITLE\" did not appear"
    eval "$(xdotool getwindowgeometry --shell "$wid" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
    wx=$X wy=$Y
}

# end_app: "X" ends the program with status 0.
app_ended() { ! kill -0 "$app_pid" 2>/dev/null; }
end_app() {
    click "${CLOSE_BTN[@]}"
    if retry 10 app_ended; then
        wait "$app_pid"
        local status=$?
        app_pid=
        if ((status == 0)); then
            pass "$1: \"X\" ends the program with status 0"
        else
            fail "$1: \"X\" ends the program with status $status"
        fi
    else
        fail "$1: \"X\" did not end the program within 10 s"
        stop "$app_pid"
        app_pid=
    fi
}

start_app 1
if ((WIDTH == CLIENT_W && HEIGHT == CLIENT_H)); then
    pass "the window appears with its title, client area ${WIDTH}x${HEIGHT}"
else
    fail "the window's client area is ${WIDTH}x${HEIGHT}, not ${CLIENT_W}x${CLIENT_H}"
fi
if ((X >= 0 && Y >= 0 && X + WIDTH <= SCREEN_W && Y + HEIGHT <= SCREEN_H)); then
    pass "the window lies wholly on the screen at $X,$Y"
else
    die "the window at $X,$Y ${WIDTH}x${HEIGHT} is not wholly on the ${SCREEN_W}x${SCREEN_H} screen"
fi

# Qt maps the window before it paints it: wait for the first label to show.
painted() {
    screenshot before.png && bg=$(convert "$work/before.png" -format '%[pixel:p{217,300}]' info:) &&
        [[ -n $(ink "$work/before.png" 9 11 400 16) ]]
}
retry 10 painted || die "the window shows no text"
measure_labels "$work/before.png" before

# --- Open a file through the real dialog ------------------------------------------------------
click "${OPEN_BTN[@]}"
dialog_shown() { dlg=$(window_of '^Open een tekst$') && [[ -n $dlg ]]; }
retry 10 dialog_shown || die "\"Open Tekstbestand\" did not show the dialog \"Open een tekst\""
pass "\"Open Tekstbestand\" shows the dialog \"Open een tekst\""
# Without a window manager nothing gives the dialog the keyboard: give it explicitly.
xdotool windowfocus --sync "$dlg"
xdotool type --delay 2 "$fixture"
# Return may first close the file name completer; press it again while the dialog stays.
for _ in 1 2 3; do
    xdotool key Return
    retry 3 window_gone '^Open een tekst$' && break
done
window_gone '^Open een tekst$' || die "the dialog did not accept the typed path $fixture"
pass "the dialog accepts the typed path and closes"

shown_name=$fixture
((${#shown_name} > 50)) && shown_name=${shown_name: -50}
report_lines=(
    "Samenvatting Tekstanalyse:"
    "Bestand: ...$shown_name"
    "Samenvatting:"
    "54 Tekens (+ Spc/Tabs)"
    "43 Tekens (- Spc/Tabs)"
    "31 Letters"
    "8 Cijfers"
    "4 Regels"
    "2 Tekst Regels"
    "2 Lege Regels"
    "33 Tekens in 1e lange Regel: 3"
    "13 Woorden of Getallen"
    "7 Unieke Woorden"
    "5 Dubbele Woorden"
    "1 Getallen / Datums etc."
    "4 Letters in 1e lange Woord ="
    "weer "
    "4 Div.Tekens of Combinaties"
)
join_crlf() { local IFS=$'\r'; local s="$*"; printf '%s' "${s//$'\r'/$CRLF}"; }
report=$(join_crlf "${report_lines[@]}")
list="08.04.2026${CRLF}de (3x)${CRLF}er${CRLF}kat (2x)${CRLF}mat${CRLF}op (2x)${CRLF}weer${CRLF}zat (2x)${CRLF}"

# --- The window after the scan --------------------------------------------------------------
# The list shows once the dialog's modal loop has ended and the scan has run; a click
# before that would be dropped by a window still blocked by the dialog.
scanned_view() {
    screenshot after.png && [[ $(list_rows "$work/after.png") == 8 ]]
}
if retry 5 scanned_view; then
    pass "the word list shows its 8 entries"
else
    fail "the word list shows $(list_rows "$work/after.png") rows of text, not 8"
fi
check_copy '"Copy Info" after the scan' "${COPY_INFO[@]}" "$report"
check_copy '"Copy List" after the scan' "${COPY_LIST[@]}" "$list"
measure_labels "$work/after.png" "after the scan"
cp "$work/after.png" "$OUT/window.png" && log "     window after the scan: $OUT/window.png"

# --- Plak: the clipboard's text --------------------------------------------------------------
paste_text="De kat, de hond.${CRLF}De kat! Één, één."
if offer_clipboard "$paste_text"; then
    click "${PASTE_BTN[@]}"
    # Plak reads the clipboard inside its click; once Copy List answers, it has run.
    check_copy '"Plak", then "Copy List"' "${COPY_LIST[@]}" \
        "de (3x)${CRLF}één (2x)${CRLF}hond${CRLF}kat (2x)${CRLF}"
    report_lines[7]="2 Regels (in Org.)"
    report_lines[11]="4 Unieke Woorden"
    check_copy '"Plak", then "Copy Info" (two labels changed)' "${COPY_INFO[@]}" \
        "$(join_crlf "${report_lines[@]}")"
else
    fail "xclip could not put the text for \"Plak\" on the clipboard"
fi

# --- Help ---------------------------------------------------------------------------------
help_shown() { help=$(window_of '^Help$') && [[ -n $help ]]; }
for closer in Escape OK; do
    click "${HELP_BTN[@]}"
    if ! retry 10 help_shown; then
        fail '"?" did not open the window "Help"'
        continue
    fi
    eval "$(xdotool getwindowgeometry --shell "$help" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
    if [[ $closer == Escape ]]; then
        xdotool windowfocus --sync "$help"
        xdotool key Escape
    else
        xdotool mousemove $((X + WIDTH / 2)) $((Y + 432)) click 1 # OK: 195,420 80x25
    fi
    if retry 5 window_gone '^Help$'; then
        pass "\"?\" opens the window \"Help\" (${WIDTH}x${HEIGHT}) and $closer closes it"
    else
        fail "$closer did not close the window \"Help\""
        stop_help=$(window_of '^Help$')
        [[ -n $stop_help ]] && xdotool key --window "$stop_help" Escape
    fi
done

# --- X ends the program -----------------------------------------------------------------------
end_app "after the scan"

# --- A file named on the command line ----------------------------------------------------------
# A relative name, as a file manager's "Open with" gives an absolute one: the labels show
# the absolute path, as after the dialog.
start_app 1 brief.txt
retry 5 scanned_view || fail '"telsom brief.txt": the word list does not show its 8 entries'
check_copy '"telsom brief.txt": "Copy Info" at start' "${COPY_INFO[@]}" "$report"
check_copy '"telsom brief.txt": "Copy List" at start' "${COPY_LIST[@]}" "$list"
end_app "telsom brief.txt"

start_app 1 weg.txt
box_shown() { box=$(window_of '^Telsom Info$') && [[ -n $box ]]; }
if retry 10 box_shown; then
    pass '"telsom weg.txt": the error box "Telsom Info" shows'
    xdotool windowfocus --sync "$box"
    xdotool key Return
    if retry 5 window_gone '^Telsom Info$' && [[ -n $(window_of "^${TITLE}\$") ]]; then
        pass '"telsom weg.txt": OK closes the box and the window stays open'
    else
        fail '"telsom weg.txt": after OK the box is still there or the window is gone'
    fi
else
    fail '"telsom weg.txt": no error box "Telsom Info" for a missing file'
fi
end_app "telsom weg.txt"

# --- A pipe that trickles -------------------------------------------------------------------------
# A program writes the worked example into a named pipe once every 0.1 s. The scan
# runs off the window's thread: after half a second the progress dialog "Telsom Info"
# shows (a busy bar: a pipe has no size), the window keeps painting under it, Escape
# stops the scan and leaves the window as it was; left alone, the scan ends with the
# whole text's list.
pipe=$docs/stroom.txt
example_bytes='De kat zat op de mat.\r\n\r\nOp 08.04.2026 zat de kat er weer.\r\n'
feed() { # copies: write the example into the pipe that often, 0.1 s apart
    stop "$feeder_pid"
    rm -f "$pipe"
    mkfifo "$pipe"
    # timeout: a reader that never comes must not keep the writer waiting forever.
    timeout 60 bash -c 'for ((i = 0; i < $1; i++)); do printf "$2"; sleep 0.1; done >"$3"' \
        feeder "$1" "$example_bytes" "$pipe" 2>/dev/null &
    feeder_pid=$!
}
progress_shown() { prog=$(window_of '^Telsom Info$') && [[ -n $prog ]]; }
progress_gone() { window_gone '^Telsom Info$'; }
# region IMAGE: the summary labels' column, which the dialog covers in part.
region() { convert "$work/$1" -crop 250x360+220+60 +repage "$work/$2"; }
same_pixels() { [[ $(compare -metric AE "$work/$1" "$work/$2" null: 2>&1) == 0 ]]; }

start_app 1 brief.txt
retry 5 scanned_view || fail 'before the pipe: "telsom brief.txt" does not show its 8 entries'
screenshot before-pipe.png && region before-pipe.png labels-before.png
feed 100 # ten seconds
click "${OPEN_BTN[@]}"
if retry 10 dialog_shown; then
    xdotool windowfocus --sync "$dlg"
    xdotool type --delay 2 "$pipe"
    for _ in 1 2 3; do
        xdotool key Return
        retry 3 window_gone '^Open een tekst$' && break
    done
fi
if retry 10 progress_shown; then
    pass "reading a pipe shows the progress dialog \"Telsom Info\""
    import -window root "$work/progress-screen.png" 2>/dev/null &&
        cp "$work/progress-screen.png" "$OUT/progress.png" &&
        log "     the progress dialog: $OUT/progress.png"
    # The dialog stands over the labels; moved away, it uncovers them, and the window
    # paints them again while the scan goes on.
    screenshot covered.png && region covered.png labels-covered.png
    xdotool windowmove --sync "$prog" $((SCREEN_W - 420)) $((SCREEN_H - 220)) 2>/dev/null
    repainted() { screenshot uncovered.png && region uncovered.png labels-uncovered.png &&
        same_pixels labels-before.png labels-uncovered.png; }
    if same_pixels labels-before.png labels-covered.png; then
        fail "the progress dialog did not cover the labels, so their repainting is not seen"
    elif retry 5 repainted; then
        pass "the window paints what the moved dialog uncovers while the scan runs"
    else
        fail "the window did not paint the labels the moved dialog uncovered"
    fi
    xdotool windowfocus --sync "$prog"
    xdotool key Escape
    if retry 5 progress_gone; then
        pass "Escape closes the progress dialog"
    else
        fail "Escape did not close the progress dialog"
    fi
    # Nothing changed: the labels and the list of brief.txt, no error box.
    retry 5 scanned_view || fail "after Escape the word list does not show brief.txt's 8 entries"
    check_copy 'after Escape: "Copy Info"' "${COPY_INFO[@]}" "$report"
    check_copy 'after Escape: "Copy List"' "${COPY_LIST[@]}" "$list"
    progress_gone || fail "after Escape a box \"Telsom Info\" shows"
else
    fail "reading a pipe showed no progress dialog within 10 s"
fi
end_app "after a cancelled pipe"

# Left alone: 30 copies in three seconds, opened from the command line.
feed 30
start_app 1 "$pipe"
if retry 10 progress_shown; then
    pass "\"telsom PIPE\" shows the progress dialog"
    if retry 20 progress_gone; then
        pass "the progress dialog closes when the pipe ends"
    else
        fail "the progress dialog still shows 20 s after it appeared"
    fi
else
    fail "\"telsom PIPE\" showed no progress dialog"
fi
check_copy '"telsom PIPE" left to finish: "Copy List"' "${COPY_LIST[@]}" \
    "08.04.2026 (30x)${CRLF}de (90x)${CRLF}er (30x)${CRLF}kat (60x)${CRLF}mat (30x)${CRLF}op (60x)${CRLF}weer (30x)${CRLF}zat (60x)${CRLF}"
end_app "after a pipe read to its end"

# --- 200 % -----------------------------------------------------------------------------------
# Every caption drawn in an outline face at twice the size: its ink about twice as wide
# and twice as tall as at 100 %. A bitmap strike spread over the space would be as wide
# but no taller.
start_app 2
if ((WIDTH == 2 * CLIENT_W && HEIGHT == 2 * CLIENT_H)); then
    pass "at 200 % the window's client area is ${WIDTH}x${HEIGHT} device pixels"
else
    fail "at 200 % the window's client area is ${WIDTH}x${HEIGHT}, not $((2 * CLIENT_W))x$((2 * CLIENT_H))"
fi
painted_at_200() {
    screenshot scaled.png "$WIDTH" "$HEIGHT" &&
        bg=$(convert "$work/scaled.png" -format '%[pixel:p{434,600}]' info:) &&
        [[ -n $(ink "$work/scaled.png" 18 22 800 32) ]]
}
if retry 10 painted_at_200; then
    cp "$work/scaled.png" "$OUT/window-200.png" && log "     window at 200 %: $OUT/window-200.png"
    scaled_ok=1
    for spec in "${LABELS[@]}"; do
        read -r name left top height limit <<<"$spec"
        box=$(ink "$work/scaled.png" $((2 * left)) $((2 * top)) $((2 * (limit - left))) $((2 * height)))
        if [[ -z $box ]]; then
            fail "at 200 %: $name shows nothing"
            scaled_ok=0
            continue
        fi
        read -r x0 y0 x1 y1 <<<"$box"
        w=$((x1 - x0 + 1)) h=$((y1 - y0 + 1))
        w_pct=$((100 * w / width_before[$name])) h_pct=$((100 * h / height_before[$name]))
        if ((w_pct < 160 || w_pct > 240 || h_pct < 160 || h_pct > 240)); then
            fail "at 200 %: $name's text is ${w}x${h}, ${w_pct}% x ${h_pct}% of" \
                "${width_before[$name]}x${height_before[$name]} at 100 %"
            scaled_ok=0
        fi
    done
    ((scaled_ok)) && pass "at 200 %: each of the ${#LABELS[@]} labels' text is about twice as wide and twice as tall"
else
    fail "at 200 % the window shows no text"
fi
stop "$app_pid"
app_pid=

# The program keeps no settings: a run leaves the home folder as it found it.
left=$(cd "$HOME" && find . -mindepth 1 -type f | sed 's|^\./||' | sort | paste -sd ' ')
if [[ -z $left ]]; then
    pass "the program wrote nothing into the home folder"
else
    fail "the program wrote into the home folder: $left"
fi
finish
