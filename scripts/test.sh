#!/usr/bin/env bash
# Builds and runs the whole test suite twice: in the normal build and in the
# AddressSanitizer + UndefinedBehaviorSanitizer build. Installs what is missing.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc 2>/dev/null || echo 2)"

"$root/scripts/setup.sh"
ctest --test-dir "$root/build" --output-on-failure --parallel "$jobs"

"$root/scripts/setup.sh" --sanitize
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$root/build-sanitize" --output-on-failure --parallel "$jobs"
