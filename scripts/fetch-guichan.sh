#!/usr/bin/env bash
# Fetches guichan's upstream source (the .orig.tar.gz of Debian's source package)
# with the machine's own apt sources, into downloads/. Does nothing when the
# tarball is already there with the right checksum.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
dest="$top/downloads"
tarball="$dest/guichan_0.8.2.orig.tar.gz"
sha=eedf206eae5201eaae027b133226d0793ab9a287bfd74c5f82c7681e3684eeab

check() { echo "$sha  $1" | sha256sum --check --status; }

if [ -f "$tarball" ] && check "$tarball"; then
  echo "fetch-guichan: source present"
  exit 0
fi

mkdir -p "$dest"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/parts" "$work/lists/partial" "$work/get"

# The machine's deb sources, turned into deb-src ones.
shopt -s nullglob
n=0
for f in /etc/apt/sources.list.d/*.sources; do
  sed -E 's/^Types:.*/Types: deb-src/' "$f" > "$work/parts/src$n.sources"
  n=$((n + 1))
done
if [ "$n" -eq 0 ]; then
  echo "fetch-guichan: no apt sources found in /etc/apt/sources.list.d" >&2
  exit 1
fi

opts=(-o Dir::Etc::sourcelist=/dev/null -o "Dir::Etc::sourceparts=$work/parts"
      -o "Dir::State::Lists=$work/lists" -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=
      -o APT::Sandbox::User=root -qq)

echo "fetch-guichan: fetching the guichan source package"
if ! apt-get "${opts[@]}" update >"$work/log" 2>&1; then
  echo "fetch-guichan: apt-get update failed" >&2
  exit 1
fi
if ! (cd "$work/get" && apt-get "${opts[@]}" source --download-only --tar-only guichan) >"$work/log" 2>&1; then
  echo "fetch-guichan: apt-get source failed" >&2
  exit 1
fi

got=$(ls "$work"/get/guichan_*.orig.tar.gz 2>/dev/null | head -n 1)
if [ -z "$got" ] || ! check "$got"; then
  echo "fetch-guichan: the fetched tarball is missing or its SHA-256 does not match" >&2
  exit 1
fi
mv "$got" "$tarball"
echo "fetch-guichan: $(basename "$tarball") checked"
