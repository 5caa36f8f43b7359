#!/usr/bin/env bash
# Configures and builds one CMake preset (release, debug or fuzz). The release build also
# compiles content/ into the game's formats, once the content compiler exists.
# CMAKE_BUILD_PARALLEL_LEVEL limits the number of compile jobs.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
preset="$1"

echo "build: $preset"
cmake --preset "$preset" --log-level=WARNING >/dev/null
cmake --build --preset "$preset"

if [[ $preset == release && -x build/release/bin/contentc ]]; then
  echo "build: content"
  build/release/bin/contentc
fi
