#!/usr/bin/env bash
# render_keeps.sh TID-SPEAK VOICES: a file replaced by hand is kept; the render asks for a new
# recording when the line's text changes, not when only the voice settings do.
set -u
speak="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/speech" "$dir/assets"
cp "$2" "$dir/speech/voices.tsv"
render() { "$speak" --speech "$dir/speech" --assets "$dir/assets" 2>&1; }
printf 'speaker_tid_man/ett.mp3\tman\tett\t\tg\n' >"$dir/speech/recordings.tsv"
render >/dev/null || { echo "first render failed"; exit 1; }
human="$dir/assets/speaker_tid_man/ett.mp3"
printf 'a human recording' >"$human"

sed -i -E 's/^(man\t[^\t]*\t[^\t]*\t)[0-9]+/\1120/' "$dir/speech/voices.tsv"
out="$(render)"
grep -q '^kept   speaker_tid_man/ett.mp3 (replaced by hand)$' <<<"$out" || { echo "after a voice change: $out"; exit 1; }

printf 'speaker_tid_man/ett.mp3\tman\tett tåg\t\tg\n' >"$dir/speech/recordings.tsv"
out="$(render)"
grep -q 'replaced by hand; its text has changed since, so record it again' <<<"$out" || { echo "after a text change: $out"; exit 1; }
[ "$(cat "$human")" = "a human recording" ] || { echo "the human recording was overwritten"; exit 1; }
