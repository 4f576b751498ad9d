#!/usr/bin/env bash
# Builds the coverage configuration, runs every test of it from fresh counters
# and prints line and branch coverage per folder. A report to read, not a gate.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/build.sh" coverage
cd "$top"
find build/coverage -name '*.gcda' -delete
ctest --preset coverage >/dev/null || echo "coverage: some tests failed; the report covers the run as it went" >&2
python3 "$top/scripts/coverage.py" build/coverage "$top"
