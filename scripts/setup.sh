#!/usr/bin/env bash
# Installs what the build and the tests need and is not there yet: Debian packages with apt, the front
# end's and the end-to-end tests' npm packages from their lock files.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  g++ cmake ninja-build pkg-config git
  libsimdjson-dev libfmt-dev uuid-dev libpugixml-dev libpolyclipping-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-19 libclang-rt-19-dev
  libwebkit2gtk-4.1-dev
  webkit2gtk-driver xvfb xauth xdotool x11-utils
)
command -v node >/dev/null 2>&1 || packages+=(nodejs npm)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

for folder in frontend tests/e2e; do
  if [ -f "$folder/package-lock.json" ]; then
    lock_hash=$(sha256sum "$folder/package-lock.json" | cut -d' ' -f1)
    if [ ! -f "$folder/node_modules/.lock-hash" ] || [ "$(cat "$folder/node_modules/.lock-hash")" != "$lock_hash" ]; then
      (cd "$folder" && npm ci --no-audit --no-fund)
      echo "$lock_hash" > "$folder/node_modules/.lock-hash"
    fi
  fi
done
