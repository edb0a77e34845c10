#!/usr/bin/env bash
# Installs whichever packages of a list are missing. Away from Debian it only names them.
set -euo pipefail

mapfile -t wanted < <(grep -vE '^(#|$)' "$1")

if ! command -v apt-get >/dev/null; then
  echo "This is not Debian; please see that you have the equivalents of: ${wanted[*]}" >&2
  exit 0
fi

missing=()
for package in "${wanted[@]}"; do
  [[ $(dpkg-query -W -f='${db:Status-Status}\n' "$package" 2>/dev/null | sort -u) == installed ]] ||
    missing+=("$package")
done
((${#missing[@]})) || exit 0

as_root=()
((EUID == 0)) || as_root=(sudo)

echo "Installing ${missing[*]}"
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
