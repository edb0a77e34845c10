#!/usr/bin/env bash
# Unpacks the libraries of another Debian architecture into a folder, to build and test against.
# It needs no privileges and leaves the machine's own package state alone.
#
#   make_sysroot.sh s390x build-s390x/sysroot
set -euo pipefail

architecture=$1
sysroot=$(realpath -m "$2")
# libc-bin has the locale C.UTF-8, whose files depend on the byte order.
packages=(libc-bin libgmock-dev libgtest-dev libicu-dev libkrb5-dev libssl-dev unixodbc-dev)

stamp=$sysroot/packages
[[ -f $stamp && $(<"$stamp") == "${packages[*]}" ]] && exit 0

state=$(mktemp -d)
trap 'rm -rf "$state"' EXIT
mkdir -p "$state"/{lists,archives}/partial
touch "$state/status"

private_apt() {
  apt-get -qq -o APT::Architecture="$architecture" -o APT::Architectures="$architecture" \
    -o Dir::State="$state" -o Dir::State::status="$state/status" -o Dir::Cache="$state" \
    -o APT::Sandbox::User="$(id -un)" "$@"
}

echo "Fetching the libraries for $architecture"
private_apt update
private_apt install --yes --download-only --no-install-recommends "${packages[@]}"

rm -rf "$sysroot"
mkdir -p "$sysroot"
for package in "$state"/archives/*.deb; do dpkg -x "$package" "$sysroot"; done

# Absolute links would lead out of the folder.
find "$sysroot" -type l -lname '/*' | while read -r link; do
  ln -sfnr "$sysroot$(readlink "$link")" "$link"
done

echo "${packages[*]}" >"$stamp"
