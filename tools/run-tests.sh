#!/usr/bin/env bash
# Installs, builds and runs every test. GUI tests run under an Xvfb display started here.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh
build=${VEKO_BUILD_DIR:-build}
exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" \
  ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 300
