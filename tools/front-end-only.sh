#!/bin/sh
# Compiler launcher of the check that every file compiles on its own
# (cmake/CompilesAlone.cmake). The command it is given already asks for the
# front end only (-fsyntax-only), so the compiler writes no object; once it
# passes, an empty one is left where the build expects it, and the build
# tool then checks the file again only when the file or a header it
# includes changes.
object=
previous=
for arg do
  if [ "$previous" = -o ]; then
    object=$arg
  fi
  previous=$arg
done
"$@" || exit
: >"$object"
