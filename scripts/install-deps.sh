#!/usr/bin/env bash
# Installs the Debian packages this project builds with; does nothing when all are present.
set -euo pipefail
packages=(cmake g++ make python3 clang-format libboost-dev libboost-date-time-dev libxerces-c-dev zlib1g-dev
          libgtest-dev libgmock-dev libbenchmark-dev libhpdf-dev poppler-utils libxml2-utils fonts-liberation2
          clang libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -q
  $sudo_cmd apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
