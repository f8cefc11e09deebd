#!/usr/bin/env bash
# Times the document reader on a .docx of the 10 MB benchmark text, and checks that
# its text scans to the same word figures and frequency list as the plain text.
#
#   bash bench/documents.sh BUILD_DIR
#
# The .docx is made once into bench/data (not versioned) by pandoc from an HTML file
# with one <p> per non-empty line of the UTF-8 copy of text10.txt (pandoc takes
# about 15 s and 3 GB for it). The plain copy is those lines with CR LF. pandoc reads
# HTML as a browser does, so a tab that starts a line is not in the .docx: the
# character counts may differ, the word figures and the list must not.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
extract=$build/bench/telsom-doc-text
scan=$build/src/cli/telsom-scan
gen=$build/bench/telsom-gen-text
data=$root/bench/data
runs=3

for tool in "$extract" "$scan" "$gen"; do
  [[ -x $tool ]] || { echo "documents.sh: $tool missing: build first" >&2; exit 1; }
done
command -v pandoc >/dev/null || { echo "documents.sh: pandoc missing (scripts/setup.sh)" >&2; exit 1; }

mkdir -p "$data"
[[ -f $data/text10.txt ]] || "$gen" --size=10M "$data/text10.txt"
docx=$data/text10.docx
plain=$data/text10-lines.txt
if [[ ! -f $docx ]]; then
  echo "generating $docx ..."
  iconv -f WINDOWS-1252 -t UTF-8 "$data/text10.txt" | LC_ALL=C awk '
    BEGIN { print "<!DOCTYPE html>\n<html lang=\"nl\"><head><meta charset=\"utf-8\"></head><body>" }
    { sub(/\r$/, ""); if ($0 == "") next
      gsub(/&/, "\\&amp;"); gsub(/</, "\\&lt;"); gsub(/>/, "\\&gt;"); print "<p>" $0 "</p>" }
    END { print "</body></html>" }' >"$data/text10.html"
  pandoc -f html -t docx "$data/text10.html" -o "$docx.part" 2>/dev/null
  mv "$docx.part" "$docx"
  rm "$data/text10.html"
fi
if [[ ! -f $plain ]]; then
  iconv -f WINDOWS-1252 -t UTF-8 "$data/text10.txt" | LC_ALL=C grep -v $'^\r$' >"$plain"
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

best=
peak=0
for ((i = 0; i < runs; i++)); do
  start=$(date +%s%N)
  /usr/bin/time -f '%M' -o "$tmp/time" "$extract" "$docx" "$tmp/text.txt" 2>/dev/null
  ns=$(($(date +%s%N) - start))
  rss=$(tail -n 1 "$tmp/time")
  if [[ -z $best ]] || ((ns < best)); then best=$ns; fi
  if ((rss > peak)); then peak=$rss; fi
done

# The word figures of the report (words, distinct, repeated, numbers, the longest
# word) and the frequency list after the report's empty line; not "Div.Tekens of
# Combinaties", which counts separators, tabs among them.
figures() {
  "$scan" "$1" | sed -n '/Woorden of Getallen/,$p' | grep -v 'Div.Tekens of Combinaties$'
}
if cmp -s <(figures "$tmp/text.txt") <(figures "$plain"); then
  same=yes
else
  same=NO
fi

echo "document reader: $extract $docx OUTPUT"
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-12s %10s %12s %12s %14s\n' file bytes "best of $runs" peak "same figures"
printf '%-12s %10s %10s s %8s MiB %14s\n' text10.docx "$(stat -c %s "$docx")" \
  "$(awk -v ns="$best" 'BEGIN { printf "%.3f", ns / 1e9 }')" \
  "$(awk -v k="$peak" 'BEGIN { printf "%.1f", k / 1024 }')" "$same"
echo "target: at most 1.5 s; the word figures and the list equal the plain text's"
[[ $same == yes ]]
