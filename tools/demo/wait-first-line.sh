#!/usr/bin/env bash
# wait-first-line.sh FILE SECONDS PID: prints the first line of FILE once it is written whole;
# fails when PID ends first or the time runs out.
set -euo pipefail
file=$1 limit=$2 pid=$3
end=$((SECONDS + limit))
while [ $SECONDS -lt $end ]; do
  if [ "$(wc -l < "$file" 2>/dev/null || echo 0)" -ge 1 ]; then head -n 1 "$file"; exit 0; fi
  kill -0 "$pid" 2>/dev/null || exit 1
  sleep 0.1
done
exit 1
