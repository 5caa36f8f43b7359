#!/usr/bin/env bash
# Configures and builds one CMake preset (release, debug or fuzz). The release build also
# compiles content/ into the game's formats, once the content compiler exists.
# CMAKE_BUILD_PARALLEL_LEVEL limits the number of compile jobs.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
preset="$1"

echo "build: $preset"
# A build folder configured for another checkout (copied, or once committed) cannot be reused.
cache=build/$preset/CMakeCache.txt
if [[ -f $cache ]] && ! grep -qxF "CMAKE_HOME_DIRECTORY:INTERNAL=$(pwd -P)" "$cache"; then
  echo "build: build/$preset belongs to another checkout; configuring it afresh"
  rm -rf "build/$preset"
fi
cmake --preset "$preset" --log-level=WARNING >/dev/null
cmake --build --preset "$preset"

if [[ $preset == release && -x build/release/bin/contentc ]]; then
  echo "build: content"
  build/release/bin/contentc
  # The packs the game ships (build/packs) and the content server's first version of them; the
  # content-update scripts' test set; and the journey's build of one chapter, the rest downloaded.
  if [[ -x build/release/bin/packc && ${BRINDLE_NO_PACKS:-} != 1 ]]; then
    echo "build: packs"
    build/release/bin/packc --content build/content --store build/packs --server build/server-content --version 1
    tests/packs/build-test-set.sh
    tests/packs/build-journey-set.sh
  fi
fi
