#!/bin/bash
# Takes screenshots of the real program's desktop parts on a virtual display of 1024 x 768 with a
# fresh home, the main window at its default size of 860 x 560: the toolbar, the log window while
# a run writes the log (a writer appends a line every few tenths of a second), the help window
# (F1 on the Options panel's Misc tab, then a search), the Options panel with every tab, and the
# file browser at its default size with picked files.
# Usage: scripts/desktop-screenshots.sh path/to/harbex folder-for-pictures
# Needs Xvfb, xdotool and import (imagemagick). Not a test: it only takes the pictures.
set -u

program=${1:?usage: $0 path/to/harbex folder-for-pictures}
shots=${2:?usage: $0 path/to/harbex folder-for-pictures}
for tool in Xvfb xdotool import; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done

# shellcheck source=virtual-display.sh
. "$(dirname "$0")/virtual-display.sh"
make_work
writer=""
fail() { echo "FAILED: $*"; [ -s "$work/out" ] && tail -n 20 "$work/out"; exit 1; }
trap '[ -n "$writer" ] && kill "$writer" 2>/dev/null; cleanup' EXIT

start_display 1024x768
fresh_home "$work"
mkdir -p "$work/config/Keelwick" "$work/data/Harbex" "$work/src/Data" "$shots"
win() { printf 'C:%s' "$(echo "$1" | tr / '\\')"; }
ini() { win "$1" | sed 's/\\/\\\\/g'; }
lower() { win "$1" | tr '[:upper:]' '[:lower:]'; }
src="$work/src/Data"
head -c 100 /dev/urandom >"$src/Notes.txt"
head -c 5000 /dev/urandom >"$src/budget 2026.xls"
head -c 250000 /dev/urandom >"$src/Report.pdf"
head -c 40000 /dev/urandom >"$src/photo.jpg"
set_file="$work/data/Harbex/Office.bus"
printf '%s\r\n' "[FILTERS]" "[DIRS]" "[PARAMS]" "-u -r -p" "[SHED]" "0" "1" "1" "18:30:00" "0" \
    "[AUTO]" "0" "[DIS DRIVES]" "[DAYS]" "USE23456" "[NAMESET]" "1" "[SPECIFIC]" "0" \
    "[ZIP TYPE]" "00" "[ZIP CORE]" "Office" "[COMP]" "0" "[NAMES]" "NOFILE" "[NET DIRS]" "C:" \
    "[LOG]" "[WIZ]" "2100000000000000000" "[COMM]" "[GEN]" "01" >"$set_file"
printf '%s\r\n' "$(lower "$src/Notes.txt")" >"$work/data/Harbex/Office.brw"
# The day's log (one file per weekday) is shown at once, without the list of logs first.
log="$work/data/Harbex/$(LC_ALL=C date +%A)_Harbex.log"
cat >"$work/config/Keelwick/Pelvor.conf" <<CONF
[General]
First=0
Splash=0
Bus%20File=$(ini "$set_file")
Zip%20Temp=$(ini "$work/tmp")
V%20Options=0
CONF

start_and_answer "$program"
main=$(main_window)
xdotool windowmove "$main" 0 0 windowsize "$main" 860 560
sleep 1
shot() { import -window root "$shots/$1.png" && echo "$shots/$1.png"; }
key() { xdotool windowfocus --sync "$1" 2>/dev/null; shift; xdotool key --delay 120 "$@"; sleep 0.8; }
window_named() {  # waits at most 20 s for a visible window of this exact name
    local found="" deadline=$((SECONDS + 20))
    while [ -z "$found" ] && [ $SECONDS -lt $deadline ]; do
        found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
        [ -n "$found" ] || sleep 0.2
    done
    [ -n "$found" ] || fail "no window \"$1\""
    echo "$found"
}
import -window root -crop 860x64+0+0 "$shots/toolbar.png" && echo "$shots/toolbar.png"
shot main-window

# The log window, while a run writes the log: a line every 0.3 s.
printf 'Office.bus %s\r\n \r\n' "$(date '+%d/%m/%Y %H:%M:%S')" >"$log"
for n in $(seq 1 30); do printf 'C:\\Data\\file%02d.doc                 COPY >D:\\Monday\\ OK\r\n' "$n" >>"$log"; done
( n=31; while [ $n -lt 400 ]; do
    printf 'C:\\Data\\file%02d.doc                 COPY >D:\\Monday\\ OK\r\n' "$n" >>"$log"
    n=$((n + 1)); sleep 0.3; done ) &
writer=$!
key "$main" alt+b v
logwin=$(window_named "Harbex Log - $(basename "$log")")
xdotool windowmove "$logwin" 0 0 windowsize "$logwin" 760 480
sleep 1
shot log-window
sleep 3
shot log-window-later
key "$logwin" ctrl+f
xdotool type --delay 60 "file35"
key "$logwin" Return
shot log-window-found
kill "$writer" 2>/dev/null
writer=""
key "$logwin" alt+c

# The Options panel at the default window size, every tab in reach.
key "$main" alt+o o
shot options-860x560
# F1 opens the help on the tab shown; a search narrows the index.
key "$main" F1
help=$(window_named "Harbex Help")
xdotool windowmove "$help" 40 40 windowsize "$help" 900 600
sleep 1
shot help-misc-tab
key "$help" alt+s
xdotool type --delay 60 "systemd"
key "$help" Return
shot help-search
key "$help" alt+c
key "$main" alt+x

# The file browser at its default size: the files of Data, four of them picked by double click.
xdotool mousemove 119 38 click 1
browser=$(window_named "Harbex - File Browser")
xdotool windowmove "$browser" 0 0
sleep 1
for row in 90 108 126 144; do xdotool mousemove 260 "$row" click --repeat 2 --delay 80 1; sleep 0.5; done
shot browser-picked
key "$browser" Escape
echo "pictures in $shots"
