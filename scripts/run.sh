#!/usr/bin/env bash
# Installs what is missing, builds and starts the editor. Only the set-up
# and the build run in the repository: the editor starts where the user
# stands, so a relative file name means a file there (and a start that
# hands it to a running window hands its full path).
set -euo pipefail
repozytorium=$(cd "$(dirname "$0")/.." && pwd)
(
  cd "$repozytorium"
  bash scripts/setup.sh
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DMARLUNE_TESTS=OFF -DMARLUNE_BENCH=OFF >/dev/null
  cmake --build build
)
exec "$repozytorium/build/marlune/marlune" "$@"
