#!/usr/bin/env bash
# Installs what is missing, builds and starts the editor.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DMARLUNE_TESTS=OFF -DMARLUNE_BENCH=OFF >/dev/null
cmake --build build
exec ./build/marlune/marlune "$@"
