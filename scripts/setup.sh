#!/usr/bin/env bash
# Makes sure the system packages that building and testing need are installed.
# As root it installs what is missing with apt-get; otherwise it prints the one line to run.
# Extra package names given as arguments are checked too (the screenshot script adds its own;
# scripts/fuzz.sh adds clang and libclang-rt-dev, the compiler and runtime of libFuzzer).
set -euo pipefail

# libutf8proc-dev: the Unicode properties of the words of a list read as UTF-8.
# qt6-charts-dev, libqt6opengl6-dev: the window's bar chart control (Qt back end only; the
# Charts package finds the OpenGL one).
# desktop-file-utils: the install test checks the desktop menu entry with desktop-file-validate.
# python3-dbfread, gdal-bin: the dBase tables are checked against readers written elsewhere.
packages=(cmake g++ make pkg-config libgtest-dev qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl-dev libutf8proc-dev desktop-file-utils
  python3-dbfread gdal-bin "$@")
missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
  exit 0
fi
echo "Some packages are missing. Install them with:"
echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}"
exit 1
