#!/usr/bin/env bash
# Installs what is missing, builds the client and its generated "vask/"
# assets (nothing else: the tests and benchmarks are the test command's) and
# runs the client where the user stands: relative paths among the arguments
# are the user's, and the client finds its assets beside its program file.
# Arguments are passed to the client. VARN_PRESET=sanitize runs the sanitizer
# build instead, with the leaks inside system libraries suppressed.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
preset=${VARN_PRESET:-release}
bash "$top/scripts/build.sh" "$preset" mahjong-client varn_assets
if [ "$preset" = sanitize ]; then
  export LSAN_OPTIONS="suppressions=$top/scripts/lsan-system.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
fi
exec "$top/build/$preset/program/mahjong-client" "$@"
