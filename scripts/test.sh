#!/usr/bin/env bash
# Installs what is missing, builds and runs every test of one configuration
# (release unless given).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
preset=${1:-release}
bash "$top/scripts/build.sh" "$preset"
cd "$top"
ctest --preset "$preset"
