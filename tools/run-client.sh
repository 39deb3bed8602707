#!/usr/bin/env bash
# Installs, builds and starts the client. Without a display it runs under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh
build=${VEKO_BUILD_DIR:-build}
if [ -n "${DISPLAY:-}" ]; then
  exec "$build/bin/VekoLiveClient" "$@"
else
  exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" "$build/bin/VekoLiveClient" "$@"
fi
