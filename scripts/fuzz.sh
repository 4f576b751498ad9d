#!/usr/bin/env bash
# Builds the fuzz configuration (clang, libFuzzer with the address and
# undefined-behaviour sanitizers) and runs each fuzz entry from its seed corpus
# for a bounded time. The seconds given (60 unless given) are for each of two
# pairs of entries, split evenly within the pair: the game dialog's game
# messages and scenes, with the room's raw bytes into the dialog through the
# game-frame library; and the room link's framing, with the scenario reader.
# Exits non-zero on a crash, a leak, an out-of-bounds access or undefined
# behaviour; the failing input is left in build/fuzz/fuzz-artifacts/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
half=$(( (seconds + 1) / 2 ))
bash "$top/scripts/build.sh" fuzz fuzz_gameclientdlg fuzz_gameframelink fuzz_roomlink fuzz_scenario

build="$top/build/fuzz"
artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"
export SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

# run NAME PROGRAM SEEDS: new inputs go to a work folder; the seeds in the
# repository stay as they are. The run's log is shown in full only on failure.
run() {
  local name=$1 program=$2 seeds=$3 seconds=$half
  local work="$build/fuzz-corpus/$name" log="$build/fuzz-$name.log"
  mkdir -p "$work"
  echo "fuzz: $name for $seconds s"
  if ! (cd "$build" && "$program" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$artifacts/$name-" -print_final_stats=1 "$work" "$seeds") >"$log" 2>&1; then
    cat "$log"
    echo "fuzz: $name failed; the input is in $artifacts" >&2
    return 1
  fi
  grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" || tail -n 3 "$log"
}

run gameclientdlg "$build/tests/fuzz/fuzz_gameclientdlg" "$top/tests/fuzz/corpus"
run gameframelink "$build/tests/fuzz/fuzz_gameframelink" "$top/tests/room/corpus"
run roomlink "$build/tests/room/fuzz_roomlink" "$top/tests/room/corpus"
run scenario "$build/tests/room/fuzz_scenario" "$top/tests/room/scenariocorpus"
