#!/usr/bin/env bash
# render_refuses.sh TID-SPEAK VOICES: the renderer stops on a line its voice cannot speak whole,
# names that line, and leaves no file of it, finished or not.
set -u
speak="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/speech" "$dir/assets"
cp "$2" "$dir/speech/voices.tsv"
{
  printf '# file\tvoice\ttext\tsay\tgroup\n'
  printf 'speaker_tid_man/ett.mp3\tman\tett\t\tg\n'
  # "gu" before a vowel: sound pairs the male diphone voice does not have.
  printf "speaker_tid_man/x.mp3\tman\ttjugoandra\t[[S;,u-gu'andRa]]\tg\n"
} >"$dir/speech/recordings.tsv"
if out="$("$speak" --speech "$dir/speech" --assets "$dir/assets" --all 2>&1)"; then
  echo "accepted a line the voice cannot speak"; exit 1
fi
grep -q 'recordings.tsv:3: .*no sound for g-u' <<<"$out" || { echo "unexpected complaint: $out"; exit 1; }
[ -f "$dir/assets/speaker_tid_man/ett.mp3" ] || { echo "the good line before it was not rendered"; exit 1; }
if ls "$dir/assets/speaker_tid_man" | grep -q -v '^ett\.mp3$'; then
  echo "left behind: $(ls "$dir/assets/speaker_tid_man")"; exit 1
fi
