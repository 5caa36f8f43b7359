#!/usr/bin/env bash
# Installs what the build needs and is not there yet: the Debian packages listed beside this
# file, then the npm packages the content compiler reads, at the versions their lock file pins.
# Quiet, and a no-op when everything is present, so ./play and ./check run it every time.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

as_root() {
  if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi
}

# Installs the named Debian packages that dpkg does not already have.
apt_install() {
  local missing=() package
  for package in "$@"; do
    if [[ $(dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null) != ii* ]]; then
      missing+=("$package")
    fi
  done
  [[ ${#missing[@]} -eq 0 ]] && return
  echo "install: Debian packages ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
}

# One package a line; '#' starts a comment.
mapfile -t packages < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' -e '/^$/d' "$here/debian-packages.txt")
apt_install "${packages[@]}"

if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  apt_install nodejs npm
fi

content_packages="$here/../content-packages"
modules="$content_packages/node_modules/.package-lock.json"
if [[ ! -f $modules || $content_packages/package-lock.json -nt $modules || $content_packages/package.json -nt $modules ]]; then
  echo "install: npm content packages"
  (cd "$content_packages" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
fi
