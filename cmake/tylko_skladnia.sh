#!/bin/sh
# The compiler launcher of the per-file check (marlune_pliki_osobno in
# cmake/Marlune.cmake): the file's compile command, syntax only, and an
# empty object in place of its output, so the build knows the file as
# checked until it or a header it includes changes (the dependency file
# the compiler writes all the same).
wyjscie=
poprzedni=
for a in "$@"; do
  [ "$poprzedni" = "-o" ] && wyjscie=$a
  poprzedni=$a
done
"$@" -fsyntax-only || exit
: > "$wyjscie"
