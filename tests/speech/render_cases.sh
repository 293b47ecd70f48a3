#!/usr/bin/env bash
# render_cases.sh TID-SPEAK VOICES CASE: the renderer run on small tables of its own, as its user
# would, with the course's voices. CASE is one of:
#   refuses  it stops on a line its voice cannot speak whole, names that line, and leaves no
#            file of it, finished or not
#   removes  when a line leaves the table, the next render deletes the files it made for it, a
#            read-along's word times included, and keeps the others
#   keeps    a file replaced by hand is kept; the render asks for a new recording when the
#            line's text changes, not when only the voice settings do
#   resumes  a render stopped after writing a file but before recording it (here: its record
#            cannot be written) leaves no file that the next render takes for a human recording
set -u
speak="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/speech" "$dir/assets"
cp "$2" "$dir/speech/voices.tsv"
table() { printf '%s\n' "$@" >"$dir/speech/recordings.tsv"; }
render() { "$speak" --speech "$dir/speech" --assets "$dir/assets" "$@" 2>&1; }
fail() { echo "$*"; exit 1; }
word=$'speaker_tid_man/ett.mp3\tman\tett\t\tg'

case "$3" in
refuses)
  # "gu" before a vowel: sound pairs the male diphone voice does not have.
  table "$word" $'speaker_tid_man/x.mp3\tman\ttjugoandra\t[[S;,u-gu\'andRa]]\tg'
  out="$(render --all)" && fail "accepted a line the voice cannot speak"
  grep -q 'recordings.tsv:2: .*no sound for g-u' <<<"$out" || fail "unexpected complaint: $out"
  left="$(cd "$dir/assets" && find . -type f | sort | tr '\n' ' ')"
  [ "$left" = "./speaker_tid_man/ett.mp3 " ] || fail "left: $left"
  ;;
removes)
  table "$word" $'speaker_tid_man/readalong/a.mp3\tman\tHej på dig.\t\tg'
  render >/dev/null || fail "first render failed"
  [ -f "$dir/assets/speaker_tid_man/readalong/a.words" ] || fail "no word times written"
  table "$word"
  out="$(render)" || fail "second render failed: $out"
  left="$(cd "$dir/assets" && find . -type f | sort | tr '\n' ' ')"
  [ "$left" = "./speaker_tid_man/ett.mp3 " ] || fail "left: $left ($out)"
  ;;
keeps)
  table "$word"
  render >/dev/null || fail "first render failed"
  human="$dir/assets/speaker_tid_man/ett.mp3"
  printf 'a human recording' >"$human"
  sed -i -E 's/^(man\t[^\t]*\t[^\t]*\t)[0-9]+/\1120/' "$dir/speech/voices.tsv"
  grep -q -P '^man\t[^\t]*\t[^\t]*\t120\t' "$dir/speech/voices.tsv" || fail "the rate was not changed"
  out="$(render)"
  grep -q '^kept   speaker_tid_man/ett.mp3 (replaced by hand)$' <<<"$out" || fail "after a voice change: $out"
  table $'speaker_tid_man/ett.mp3\tman\tett tåg\t\tg'
  out="$(render)"
  grep -q 'replaced by hand; its text has changed since, so record it again' <<<"$out" ||
    fail "after a text change: $out"
  [ "$(cat "$human")" = "a human recording" ] || fail "the human recording was overwritten"
  ;;
resumes)
  table "$word"
  render >/dev/null || fail "first render failed"
  table $'speaker_tid_man/ett.mp3\tman\tett tåg\t\tg'
  # The record is written beside its place and renamed: a folder there makes writing it fail.
  mkdir -p "$dir/speech/rendered.tsv.part/blocked"
  out="$(render)" && fail "rendered although its record could not be written: $out"
  rm -r "$dir/speech/rendered.tsv.part"
  out="$(render)" || fail "the render after the interrupted one failed: $out"
  grep -q '^spoken speaker_tid_man/ett.mp3 ' <<<"$out" || fail "not rendered again: $out"
  left="$(cd "$dir/assets" && find . -name '*.part')"
  [ -z "$left" ] || fail "left: $left"
  ;;
*) fail "unknown case $3" ;;
esac
