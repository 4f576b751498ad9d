#!/usr/bin/env bash
# Installs what is missing, fetches the widget library's source and builds one
# configuration (release unless given: release, debug, sanitize, fuzz); targets
# after the configuration build only those.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
preset=${1:-release}
shift || true
bash "$top/scripts/setup.sh"
bash "$top/scripts/fetch-guichan.sh"
cd "$top"
cmake --preset "$preset" >/dev/null
if [ $# -gt 0 ]; then
  cmake --build --preset "$preset" --target "$@"
else
  cmake --build --preset "$preset"
fi
