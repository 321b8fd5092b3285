#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer (MARLUNE_SANITIZERS=undefined: the second
# only), and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# The tests talk to servers they start on 127.0.0.1. In a fresh network
# namespace (no network at all) the loopback starts down: bring it up
# where we may, so such a run tests the code rather than the namespace.
if ip -o link show lo 2>/dev/null | grep -q 'state DOWN'; then
  ip link set lo up 2>/dev/null || true
  if ip -o link show lo 2>/dev/null | grep -q 'state DOWN'; then
    echo "Interfejs lo jest wyłączony i nie można go włączyć: testy potrzebują adresu 127.0.0.1." >&2
  fi
fi
# The tests' servers and screen-reader clients are Python programs using
# the modules setup.sh installs for the system's Python. A version
# manager's shim before it on the PATH costs a good part of a second at
# each start and its Python may lack them: the tests get the system's.
if [ -x /usr/bin/python3 ]; then
  mkdir -p build-test/python3-systemu
  ln -sfn /usr/bin/python3 build-test/python3-systemu/python3
  export PATH="$PWD/build-test/python3-systemu:$PATH"
fi
# The compiler's heap in transparent huge pages where the kernel gives them
# on request (glibc's malloc asks with this): a compile spends a good part
# of its time faulting in and missing the TLB on fresh 4 KiB pages, and
# takes 13-20 % less time so. The sanitized programs allocate through
# AddressSanitizer, which this leaves alone.
export GLIBC_TUNABLES="${GLIBC_TUNABLES:+$GLIBC_TUNABLES:}glibc.malloc.hugetlb=1"
poczatek=$(date +%s)
# The build's compiles go to one compiler started once, which forks a copy
# for each (scripts/kompilator): a compiler started afresh spends about
# 0.06 s of CPU loading its libraries, on each of some 800 compiles. The
# client runs the compiler itself wherever the server is not there.
mkdir -p build-test/kompilator
clang-16 -O2 -Wall -Wextra -shared -fPIC scripts/kompilator/serwer.c -o build-test/kompilator/serwer.so -ldl
clang-16 -O2 -Wall -Wextra scripts/kompilator/klient.c -o build-test/kompilator/klient
# Its socket in a folder of this user's only, with a short path.
folder_serwera=$(mktemp -d)
kompilator=$(command -v clang++-16)
MARLUNE_SERWER_PROGRAM="$kompilator" MARLUNE_SERWER_NASLUCH="$folder_serwera/gniazdo" \
  LD_PRELOAD="$PWD/build-test/kompilator/serwer.so" "$kompilator" </dev/null &
serwer=$!
trap 'kill "$serwer" 2>/dev/null || true; rm -rf "$folder_serwera"' EXIT
for _ in $(seq 100); do
  [ -S "$folder_serwera/gniazdo" ] && break
  sleep 0.05
done
# Shared libraries: the test programs link the editor's code once instead
# of each copying it.
# Clang: it compiles the sanitized test build about twice as fast as GCC
# and reads precompiled headers lazily (see cmake/Marlune.cmake).
# AddressSanitizer checks the object lifetimes that questions, windows
# and held commands juggle; it makes the tests take about twice as long.
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMARLUNE_SANITIZE=ON \
  "-DMARLUNE_SANITIZERS=${MARLUNE_SANITIZERS:-address,undefined}" \
  -DMARLUNE_SHARED_LIB=ON -DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_COMPILER=clang++-16 \
  "-DCMAKE_CXX_COMPILER_LAUNCHER=$PWD/build-test/kompilator/klient" >/dev/null
# One compile per core: ninja's default of two more made the same build
# about 30 s slower on 2 cores (the compilers' memory fought over).
MARLUNE_SERWER_PROGRAM="$kompilator" MARLUNE_SERWER_KOMPILATORA="$folder_serwera/gniazdo" \
  MARLUNE_KLIENT_KOMPILATORA="$PWD/build-test/kompilator/klient" cmake --build build-test -j "$(nproc)"
kill "$serwer" 2>/dev/null || true
po_budowie=$(date +%s)
status=0
# The few tests that mostly wait for the program's own time limits (label
# "czeka", MARLUNE_TESTY_CZEKAJACE in cmake/Marlune.cmake) run beside the
# others, so their waiting leaves no core idle: a ctest of their own in
# each folder of the build (each keeps its own Testing/ there), their
# reports shown after the main run's.
bok=()
for plik in build-test/*/CTestTestfile.cmake; do
  folder=$(dirname "$plik")
  ctest --test-dir "$folder" -L czeka --output-on-failure -j 4 > "$folder/czekajace.log" 2>&1 &
  bok+=("$!:$folder")
done
# No re-run: a test that fails only on a busy machine hides a fault.
ctest --test-dir build-test -LE czeka --output-on-failure -j "$(nproc)" || status=$?
for b in "${bok[@]}"; do
  wait "${b%%:*}" || status=$?
  if grep -q "Test *#" "${b#*:}/czekajace.log"; then
    cat "${b#*:}/czekajace.log"
  fi
done
koniec=$(date +%s)
# A skipped case passes: name each, with its reason (QtTest's "SKIP" lines
# in the logs of this run's ctests), so a run that tested less says so.
logi=(build-test/Testing/Temporary/LastTest.log)
for b in "${bok[@]}"; do
  logi+=("${b#*:}/Testing/Temporary/LastTest.log")
done
pominiete=$(cat "${logi[@]}" 2>/dev/null | grep -a '^SKIP   : ' | sed 's/^SKIP   : /  /' || true)
if [ -n "$pominiete" ]; then
  echo "Pominięte przypadki testów: $(wc -l <<<"$pominiete") (test, przyczyna):"
  echo "$pominiete"
fi
echo "Czas budowania: $((po_budowie - poczatek)) s, czas testów: $((koniec - po_budowie)) s"
exit $status
