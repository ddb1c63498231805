#!/bin/sh
# `./run test` configures the tree it tests as a Release build. It runs from a copy of the
# script and install-deps; fake cmake, ctest and the tools install-deps asks stand in for
# the real ones, so nothing is built or installed.
# Arguments: <source tree> <scratch folder>
set -eu
tree=$1 scratch=$2
rm -rf "$scratch" && mkdir -p "$scratch/bin" "$scratch/tree/scripts" "$scratch/tree/build"
cp "$tree/run" "$scratch/tree/" && cp "$tree/scripts/install-deps" "$scratch/tree/scripts/"
printf '#!/bin/sh\necho "$*" >> "%s"\n' "$scratch/cmake.log" > "$scratch/bin/cmake"
printf '#!/bin/sh\nexit 0\n' > "$scratch/bin/ctest"
printf '#!/bin/sh\necho "install ok installed"\n' > "$scratch/bin/dpkg-query"
printf '#!/bin/sh\necho de_DE.utf8\n' > "$scratch/bin/locale"
chmod +x "$scratch/bin/"*
PATH="$scratch/bin:$PATH" "$scratch/tree/run" test > "$scratch/out.txt" 2>&1 || {
  cat "$scratch/out.txt"; echo "./run test failed"; exit 1; }
grep -- '-S \. -B build ' "$scratch/cmake.log" | grep -q -- '-DCMAKE_BUILD_TYPE=Release' || {
  cat "$scratch/cmake.log"; echo "the test build is not configured as Release"; exit 1; }
