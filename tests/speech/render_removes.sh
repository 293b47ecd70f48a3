#!/usr/bin/env bash
# render_removes.sh TID-SPEAK VOICES: when a line leaves the table, the next render deletes the
# files it made for it, a read-along's word times included, and keeps the others.
set -u
speak="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/speech" "$dir/assets"
cp "$2" "$dir/speech/voices.tsv"
word=$'speaker_tid_man/ett.mp3\tman\tett\t\tg'
story=$'speaker_tid_man/readalong/a.mp3\tman\tHej på dig.\t\tg'
printf '%s\n%s\n' "$word" "$story" >"$dir/speech/recordings.tsv"
"$speak" --speech "$dir/speech" --assets "$dir/assets" >/dev/null || { echo "first render failed"; exit 1; }
[ -f "$dir/assets/speaker_tid_man/readalong/a.words" ] || { echo "no word times written"; exit 1; }
printf '%s\n' "$word" >"$dir/speech/recordings.tsv"
out="$("$speak" --speech "$dir/speech" --assets "$dir/assets" 2>&1)" || { echo "second render failed: $out"; exit 1; }
left="$(cd "$dir/assets" && find . -type f | sort | tr '\n' ' ')"
[ "$left" = "./speaker_tid_man/ett.mp3 " ] || { echo "left: $left ($out)"; exit 1; }
