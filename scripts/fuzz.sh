#!/usr/bin/env bash
# Builds the fuzz configuration (clang, libFuzzer with the address and
# undefined-behaviour sanitizers) and runs the game dialog's fuzz entry from its
# seed corpus for a bounded time: the seconds given (60 unless given). Exits
# non-zero on a crash, a leak, an out-of-bounds access or undefined behaviour;
# the failing input is left in build/fuzz/fuzz-artifacts/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
bash "$top/scripts/setup.sh"
bash "$top/scripts/fetch-guichan.sh"
cd "$top"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzz_gameclientdlg
build="$top/build/fuzz"
work="$build/fuzz-corpus"
artifacts="$build/fuzz-artifacts"
mkdir -p "$work" "$artifacts"
cd "$build"
export SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# New inputs go to the work folder; the seed corpus in the repository stays.
./tests/fuzz/fuzz_gameclientdlg -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$artifacts/" -print_final_stats=1 "$work" "$top/tests/fuzz/corpus"
