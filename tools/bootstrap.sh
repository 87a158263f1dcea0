#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the build and tests need and this machine lacks.
# The package lists live in tools/deps/*.txt (one package per line, # for comments), one file
# per subsystem that needs something. Safe to run again: it does nothing when all is there.
# `package/command` counts as there when the command is on PATH from elsewhere too (a newer
# Node.js brings its own npm, which Debian's npm package would fight with).
# `bootstrap.sh web` installs the lists in tools/deps/web/ instead (the web build's tools).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
lists="$here/deps"
[[ $# -gt 0 ]] && lists="$here/deps/$1"

mapfile -t wanted < <(cat "$lists"/*.txt | sed 's/#.*//' | tr -s ' \t' '\n' | sed '/^$/d' | sort -u)
missing=()
for entry in "${wanted[@]}"; do
  pkg=${entry%%/*}
  if [[ "$entry" == */* ]] && command -v "${entry#*/}" >/dev/null; then continue; fi
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "bootstrap: installing ${missing[*]}" >&2
sudo=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "bootstrap: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo=(sudo)
fi
apt_opts=(-o DPkg::Lock::Timeout=300 -y -q)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get "${apt_opts[@]}" update >/dev/null
"${sudo[@]}" apt-get "${apt_opts[@]}" install --no-install-recommends "${missing[@]}"
