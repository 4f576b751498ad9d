#!/usr/bin/env bash
# Builds the whole clang configuration (warnings are errors there too), then
# runs clang-tidy 14 (.clang-tidy: its checks, every finding an error) over the
# project's own sources with that build's compile commands. Tests, benchmarks
# and the widget library are left out; the headers of the project's own
# folders are checked where the sources include them.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/setup.sh"
bash "$top/scripts/fetch-guichan.sh"
cd "$top"
mkdir -p build
if ! bash scripts/build.sh fuzz >build/clang-build.log 2>&1; then
  grep -E 'error|warning' build/clang-build.log | head -n 40 >&2 || tail -n 40 build/clang-build.log >&2
  echo "tidy: the clang build failed (the whole log: build/clang-build.log)" >&2
  exit 1
fi
echo "tidy: the clang build has no warnings"
folders='(assets|controller|match|platform|program|protocol|rules|server|templates|tool|view|widgets)'
run-clang-tidy-14 -p build/fuzz -quiet -j "$(nproc)" -header-filter "^$top/$folders/" "^$top/$folders/" >build/fuzz/tidy.log 2>&1 || status=$?
grep -E 'warning:|error:' build/fuzz/tidy.log | sed 's/\x1b\[[0-9;]*m//g' | sort -u >&2 || true
if [ "${status:-0}" -ne 0 ]; then
  echo "tidy: findings above (the whole log: build/fuzz/tidy.log)" >&2
  exit 1
fi
echo "tidy: no findings"
