#!/usr/bin/env bash
# Installs what is missing, builds, and starts planwright in its designs
# folder: designs/ beside the sources (or $PLANWRIGHT_DESIGNS), which gets a
# copy of the shipped example the first time, so key e has a design to load.
# Every design the program saves lands in that folder.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

"$root/scripts/setup.sh"

designs="${PLANWRIGHT_DESIGNS:-$root/designs}"
mkdir -p "$designs"
# A designer's own "example" (saved over the copy) is kept.
if [ ! -e "$designs/example" ]; then
  cp "$root/examples/example" "$designs/example"
fi

echo "planwright: designs are read and saved in $designs" >&2
echo "planwright: in the window, press e to load the example, then o to optimize" >&2
cd "$designs"
exec "$root/build/bin/planwright" "$@"
