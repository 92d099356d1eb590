#!/usr/bin/env bash
# Runs the frame-time benchmark under a private Xvfb (Mesa draws with
# llvmpipe there), on whatever display number Xvfb finds free.
#
#   bench/gui/run_frame_bench.sh [BINARY] [-- BENCHMARK OPTIONS...]
#
# BINARY defaults to build/bin/frame_time_bench under the source tree (or
# $PLANWRIGHT_BUILD_DIR/bin). Options after "--", or any argument starting
# with "--", go to the benchmark: --frames=N --warmup=N --tilt=DEGREES.
# LP_NUM_THREADS, if set, is passed through to llvmpipe.
set -euo pipefail

script_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source_dir=$(cd "$script_dir/../.." && pwd)
binary="${PLANWRIGHT_BUILD_DIR:-$source_dir/build}/bin/frame_time_bench"
if [[ $# -gt 0 && $1 != --* ]]; then
  binary=$1
  shift
fi
if [[ $# -gt 0 && $1 == -- ]]; then shift; fi

if [[ ! -x $binary ]]; then
  echo "run_frame_bench.sh: no benchmark binary at $binary" \
    "(cmake --build build --target frame_time_bench)" >&2
  exit 1
fi
if ! command -v Xvfb >/dev/null; then
  echo "run_frame_bench.sh: Xvfb is not installed" >&2
  exit 1
fi

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  if [[ -n $xvfb_pid ]]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Xvfb writes the display number it chose to the descriptor, then a newline.
mkfifo "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/displayfd" \
  >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display=""
if ! read -r -t 30 display <"$work/displayfd" || [[ -z $display ]]; then
  echo "run_frame_bench.sh: Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi

echo "Xvfb on :$display (pid $xvfb_pid)"
status=0
DISPLAY=":$display" "$binary" "$@" || status=$?
exit "$status"
