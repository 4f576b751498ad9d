#!/usr/bin/env bash
# Checks that every C++ file of the tree is as the pinned formatter writes it
# (.clang-format); `format.sh --fix` rewrites the files that are not. The
# formatter is the distribution's clang-format 14, installed by setup.sh, so
# that every machine formats alike.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/setup.sh"
formatter=clang-format-14
version=$("$formatter" --version)
case "$version" in
  *"version 14."*) ;;
  *) echo "format: $formatter says '$version', not version 14" >&2; exit 1 ;;
esac
cd "$top"
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = --fix ]; then
  "$formatter" -i "${files[@]}"
  exit 0
fi
bad=()
for f in "${files[@]}"; do
  if ! "$formatter" --dry-run -Werror "$f" >/dev/null 2>&1; then bad+=("$f"); fi
done
if [ ${#bad[@]} -ne 0 ]; then
  printf 'format: not as %s writes it: %s\n' "$formatter" "${bad[@]}" >&2
  "$formatter" --dry-run "${bad[0]}" 2>&1 | head -n 20 >&2
  echo "format: ${#bad[@]} file(s); bash scripts/format.sh --fix rewrites them" >&2
  exit 1
fi
echo "format: ${#files[@]} files as $formatter writes them"
