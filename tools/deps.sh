#!/usr/bin/env bash
# Installs what kvir needs to build, run and test on Debian 12.
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev libhwy-dev libfftw3-dev nlohmann-json3-dev
          qt6-base-dev qt6-svg-dev qt6-qpa-plugins fonts-liberation xvfb xauth
          libxkbcommon-x11-dev xkb-data libxcb-xtest0-dev
          python3-dev python3-numpy python3-pybind11 pybind11-dev dpkg-dev
          python3-distributed python3-pandas python3-matplotlib python3-tqdm
          python3-setuptools python3-pip python3-venv locales-all iproute2 procps clang-14 libclang-rt-14-dev clang-format-14 python3-flake8
          python3-nbclient python3-ipykernel python3-nbconvert)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
