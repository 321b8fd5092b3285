#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
poczatek=$(date +%s)
# Shared libraries: the test programs link the editor's code once instead
# of each copying it.
# Clang: it compiles the sanitized test build about twice as fast as GCC
# and reads precompiled headers lazily (see cmake/Marlune.cmake).
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMARLUNE_SANITIZE=ON \
  -DMARLUNE_SHARED_LIB=ON -DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_COMPILER=clang++-16 >/dev/null
cmake --build build-test
po_budowie=$(date +%s)
status=0
# One slot of "rdzenie" per core: each test takes one, except the few that
# mostly wait (MARLUNE_TESTY_CZEKAJACE in cmake/Marlune.cmake), which run
# beside them within the wider job limit.
rdzenie=$(nproc)
printf '{"version": {"major": 1, "minor": 0}, "local": [{"rdzenie": [{"id": "0", "slots": %d}]}]}\n' \
  "$rdzenie" > build-test/rdzenie.json
# No re-run: a test that fails only on a busy machine hides a fault.
ctest --test-dir build-test --output-on-failure -j "$((2 * rdzenie))" \
  --resource-spec-file "$PWD/build-test/rdzenie.json" || status=$?
koniec=$(date +%s)
echo "Czas budowania: $((po_budowie - poczatek)) s, czas testów: $((koniec - po_budowie)) s"
exit $status
