#!/usr/bin/env bash
# Installs what is missing, builds the release configuration and runs the
# client from the build folder, which holds the generated "vask/" assets.
# Arguments are passed to the client.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/build.sh" release
client="$top/build/release/controller/mahjong-client"
if [ ! -x "$client" ]; then
  echo "run: the client program is not built yet; everything else is."
  exit 0
fi
cd "$top/build/release"
exec "$client" "$@"
