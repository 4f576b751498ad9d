#!/usr/bin/env bash
# Installs what is missing, fetches the widget library's source and builds one
# configuration (release unless given: release, debug, sanitize, fuzz).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
preset=${1:-release}
bash "$top/scripts/setup.sh"
bash "$top/scripts/fetch-guichan.sh"
cd "$top"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
