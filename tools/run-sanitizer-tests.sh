#!/usr/bin/env bash
# Builds and runs the tests under a sanitizer, each in its own build folder:
#   asan  AddressSanitizer + UndefinedBehaviorSanitizer, the whole suite     (build-asan/)
#   tsan  ThreadSanitizer, the threading areas win32 im av wave media app    (build-tsan/)
# The run-time options and the suppression files (system libraries only) are built into the
# programs (tools/sanitizers/), so a test program started by hand behaves the same.
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:?usage: run-sanitizer-tests.sh asan|tsan}
case "$kind" in
  asan) options=(-DVEKO_ASAN=ON -DVEKO_TSAN=OFF -DVEKO_TEST_AREAS=) ;;
  tsan) options=(-DVEKO_TSAN=ON -DVEKO_ASAN=OFF "-DVEKO_TEST_AREAS=win32;im;av;wave;media;app") ;;
  *) echo "unknown sanitizer: $kind" >&2; exit 2 ;;
esac
export VEKO_BUILD_DIR=${VEKO_BUILD_DIR:-build-$kind}
# Mesa's llvmpipe JIT deadlocks against ASan's unwinder (libgcc's frame lock); softpipe has no JIT.
if [ "$kind" = asan ]; then export GALLIUM_DRIVER=softpipe; fi
start=$(date +%s)
bash tools/build.sh "${options[@]}" -DVEKO_BUILD_BENCHMARKS=OFF
built=$(date +%s)
status=0
xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" \
  ctest --test-dir "$VEKO_BUILD_DIR" --output-on-failure -j"$(nproc)" --timeout 300 || status=$?
echo "$kind: built in $((built - start)) s, tested in $(($(date +%s) - built)) s"
exit $status
