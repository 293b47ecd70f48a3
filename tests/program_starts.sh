#!/usr/bin/env bash
# Starts the real program in a virtual display, lets it run, and checks that it opened the main menu
# and was still running when it was stopped.
set -uo pipefail
program="$1"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
timeout -s TERM 6 xvfb-run -a -s "-screen 0 1024x1400x24" "$program" 2>"$log"
status=$?
if [ "$status" -ne 124 ]; then
  echo "the program ended by itself with status $status:"; cat "$log"; exit 1
fi
grep -q "loading meny.tid" "$log" || { echo "the main menu was not loaded:"; cat "$log"; exit 1; }
echo "1 passed, 0 failed"
