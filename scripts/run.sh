#!/usr/bin/env bash
# Installs what is missing, builds the release configuration and runs the
# client from the build folder, which holds the generated "vask/" assets.
# Arguments are passed to the client.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/build.sh" release
cd "$top/build/release"
exec "$top/build/release/controller/mahjong-client" "$@"
