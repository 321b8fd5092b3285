#!/bin/bash
# The compiler launcher of the per-file check (marlune_pliki_osobno in
# cmake/Marlune.cmake): the file's compile command, syntax only, and an
# empty object in place of its output, so the build knows the file as
# checked until it or a header it includes changes (the dependency file
# the compiler writes all the same).
#
#   tylko_skladnia.sh [--naglowek HEADER PYTHON [--obraz MATCH HXX PCH]...]
#                     COMPILER ARGS...
#
# With --naglowek the target precompiles HEADER, a project header most of
# its files include: a file whose own includes bring it in (read by
# cmake/zawiera_naglowek.py) keeps the image, which then declares nothing
# its code would not see without it; any other file is compiled without
# it, or with the first --obraz image (HXX, precompiled as PCH) whose
# header, a path ending in MATCH, is among those the compiler lists for
# the file (-M): the same reasoning. The images' own compiles run as they
# are.
naglowek=
python=
obrazy=()
if [ "$1" = "--naglowek" ]; then
  naglowek=$2
  python=$3
  shift 3
  while [ "$1" = "--obraz" ]; do
    obrazy+=("$2" "$3" "$4")
    shift 4
  done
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
  if [ ${#obrazy[@]} -gt 0 ]; then
    # The headers the file includes, as the preprocessor finds them: the
    # command without its outputs. Where that fails, no image: the check
    # itself then names the fault.
    lista=()
    for ((i = 0; i < ${#polecenie[@]}; i++)); do
      case "${polecenie[i]}" in
        -o | -MT | -MF) i=$((i + 1)) ;;
        -MD | -c) ;;
        *) lista+=("${polecenie[i]}") ;;
      esac
    done
    if naglowki=$("${lista[@]}" -M -MF - 2>/dev/null); then
      for ((j = 0; j < ${#obrazy[@]}; j += 3)); do
        if [[ "$naglowki" =~ ${obrazy[j]}([[:space:]]|$) ]]; then
          polecenie+=(-Xclang -include-pch -Xclang "${obrazy[j + 2]}" -Xclang -include -Xclang "${obrazy[j + 1]}")
          break
        fi
      done
    fi
  fi
fi
"${polecenie[@]}" -fsyntax-only || exit
: > "$wyjscie"
