#!/usr/bin/env bash
# Installs, builds and starts the client; returns when its window is closed. It runs in its program
# folder, so that the log folders it makes are the ones its log writes into. Without a display it
# runs under Xvfb, where nobody can close the window: set VEKO_EXIT_AFTER_MS=<ms> and the client
# closes it by itself after that time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh
build=$(realpath "${VEKO_BUILD_DIR:-build}")
cd "$build/bin"
if [ -n "${DISPLAY:-}" ]; then
  exec ./VekoLiveClient "$@"
else
  exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" ./VekoLiveClient "$@"
fi
