#!/usr/bin/env bash
# Plays scenario files with the client program twice, headless and in a
# window on a virtual display (xvfb-run, from the xvfb package), and compares
# the two traces line by line without their times (a window plays on the real
# clock): a headless run, which draws only the frames it looks at, must do
# what a window does, which draws every frame. Without files it plays those of
# scripts/window-scenarios/. Needs the release build; a window run takes its
# frames in real time (--frames, 600 by default, is 10 s).
# Usage: scripts/window-trace.sh [--frames N] [FILE.scenario...]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
frames=600
if [ "${1:-}" = "--frames" ]; then
  frames=$2
  shift 2
fi
files=("$@")
[ ${#files[@]} -gt 0 ] || files=("$top"/scripts/window-scenarios/*.scenario)
client="$top/build/release/program/mahjong-client"
[ -x "$client" ] || { echo "no client program: build the release configuration first" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (apt-get install xvfb)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
for file in "${files[@]}"; do
  file=$(cd "$(dirname "$file")" && pwd)/$(basename "$file")
  name=$(basename "$file")
  # The client finds its pictures and sounds from the build folder.
  status=0
  (cd "$top/build/release" && "$client" --headless --frames "$frames" --scenario "$file" --trace "$work/headless" \
    >"$work/headless.log" 2>&1) || status=$?
  (cd "$top/build/release" && xvfb-run -a "$client" --frames "$frames" --scenario "$file" --trace "$work/window" \
    >"$work/window.log" 2>&1) || status=$((status + 10 * $?))
  if [ "$status" -ne 0 ]; then
    echo "$name: not passed (headless exit $((status % 10)), window exit $((status / 10)))"
    grep -h "scenario line" "$work/headless.log" "$work/window.log" || true
    failed=1
  elif ! diff <(cut -d' ' -f2- "$work/headless") <(cut -d' ' -f2- "$work/window") >"$work/diff"; then
    echo "$name: the traces differ (< headless, > window)"
    cat "$work/diff"
    failed=1
  else
    echo "$name: the same trace, $(wc -l <"$work/headless") lines"
  fi
done
exit "$failed"
