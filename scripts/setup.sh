#!/usr/bin/env bash
# Installs every Debian package the project needs (only those missing), then
# configures and builds one build tree.
#
#   scripts/setup.sh                 normal build in build/
#   scripts/setup.sh --sanitize      AddressSanitizer + UBSan build in build-sanitize/
#
# Safe to run again: installed packages are skipped and the build is incremental.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Build tools, test and benchmark libraries, the solver's and the topology
# search's libraries, Z3 (the proof that no arrangement of a design exists), the solver benchmark's peers (NLopt, IPOPT), the
# front end's GL libraries, the drawing libraries
# (Cairo, dxflib, a font), what the front-end tests need to drive a real
# window without a display and read its pixels (xwd, netpbm), the outside
# readers the drawing tests check the files with (poppler's pdfinfo, Debian's
# python3 with ezdxf, xmllint), and GNU parallel, which runs the seeds of
# scripts/sweep.sh.
packages=(
  cmake g++ make pkg-config clang libclang-rt-14-dev clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  libeigen3-dev libnlopt-dev coinor-libipopt-dev libga-dev libz3-dev
  freeglut3-dev libglu1-mesa-dev libx11-dev
  libgl1-mesa-dri xvfb xauth xdotool x11-apps netpbm
  libcairo2-dev libdxflib-dev fonts-dejavu-core
  poppler-utils python3 python3-ezdxf libxml2-utils
  parallel
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  echo "setup: installing ${missing[*]}" >&2
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  if ! "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"; then
    # A fresh machine may have no package lists yet.
    "${sudo_cmd[@]}" apt-get update
    "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
  fi
fi

build_dir="$root/build"
cmake_args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  build_dir="$root/build-sanitize"
  # clang also builds the design-file fuzzer in this tree.
  cmake_args=(-DCMAKE_BUILD_TYPE=Debug -DPLANWRIGHT_SANITIZE=ON
              -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
fi

jobs="$(nproc 2>/dev/null || echo 2)"
cmake -S "$root" -B "$build_dir" "${cmake_args[@]}" >/dev/null
cmake --build "$build_dir" --parallel "$jobs"
