#!/bin/bash
# The compiler launcher of the per-file check (marlune_pliki_osobno in
# cmake/Marlune.cmake): the file's compile command, syntax only, and an
# empty object in place of its output, so the build knows the file as
# checked until it or a header it includes changes (the dependency file
# the compiler writes all the same).
#
#   tylko_skladnia.sh [--naglowek HEADER PYTHON] COMPILER ARGS...
#
# With --naglowek the target precompiles HEADER, a project header most of
# its files include: a file whose own includes bring it in (read by
# cmake/zawiera_naglowek.py) keeps the image, which then declares nothing
# its code would not see without it; any other file is compiled without
# it. The image's own compile runs as it is.
naglowek=
python=
if [ "$1" = "--naglowek" ]; then
  naglowek=$2
  python=$3
  shift 3
fi
polecenie=("$@")
wyjscie=
zrodlo=
foldery=()
for ((i = 0; i < ${#polecenie[@]}; i++)); do
  a=${polecenie[i]}
  case "$a" in
    -o) wyjscie=${polecenie[i + 1]} ;;
    -c) zrodlo=${polecenie[i + 1]} ;;
    -I*) foldery+=("${a#-I}") ;;
    -emit-pch) exec "$@" ;;
  esac
done
if [ -n "$naglowek" ] && ! "$python" "$(dirname "$0")/zawiera_naglowek.py" "$naglowek" "$zrodlo" "${foldery[@]}"; then
  # Without the image: CMake gives it as
  # -Xclang -include-pch -Xclang IMAGE -Xclang -include -Xclang HEADER.
  bez=()
  for ((i = 0; i < ${#polecenie[@]}; i++)); do
    if [ "${polecenie[i]}" = "-Xclang" ] && { [ "${polecenie[i + 1]}" = "-include-pch" ] || [ "${polecenie[i + 1]}" = "-include" ]; }; then
      i=$((i + 3))
      continue
    fi
    bez+=("${polecenie[i]}")
  done
  polecenie=("${bez[@]}")
fi
"${polecenie[@]}" -fsyntax-only || exit
: > "$wyjscie"
