#!/usr/bin/env bash
# Installs, builds and starts the demo: a local broker and the demo back office on free loopback
# ports, and the student client in its own program folder under build/demo/student/, logged in
# through the back office's pages. Returns when the client ends; Ctrl-C ends everything.
#
#   bash tools/run-client.sh            the student client (pick a student on its login page)
#   bash tools/run-client.sh --pair     the teacher and the student side by side, both entered
#                                       into lesson 5001 (数学 - 第一课)
#
# Without a display it runs under its own Xvfb (2480x1080), where nobody can close a window: set
# VEKO_EXIT_AFTER_MS=<ms> and each client closes itself after that time. The back office's record
# of every request is build/demo/backoffice.jsonl; each client's log is in build/demo/<role>/log/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
pair=0
for arg in "$@"; do
  case "$arg" in
    --pair) pair=1 ;;
    -h|--help) sed -n '2,14p' "$0"; exit 0 ;;
    *) echo "run-client.sh: unknown option $arg" >&2; exit 2 ;;
  esac
done

bash tools/build.sh
build=$(realpath "${VEKO_BUILD_DIR:-build}")
bin=$build/bin
demo=$build/demo
mkdir -p "$demo"

pids=()
broker_dir=$demo/broker
cleanup() {
  trap - EXIT INT TERM
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  python3 tools/broker/broker.py stop --dir "$broker_dir" >/dev/null 2>&1 || true
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# A display: the caller's, or an Xvfb of our own.
if [ -z "${DISPLAY:-}" ]; then
  : > "$demo/xvfb.display"
  Xvfb -displayfd 3 -screen 0 2480x1080x24 -nolisten tcp 3>"$demo/xvfb.display" >"$demo/xvfb.log" 2>&1 &
  pids+=($!)
  export DISPLAY=:$(bash tools/demo/wait-first-line.sh "$demo/xvfb.display" 20 "${pids[-1]}")
  echo "run-client.sh: no display, started Xvfb on $DISPLAY"
fi

users=(t_1001 t_2001 s_3001 s_3002 s_3003)
broker_port=$(python3 tools/broker/broker.py start --dir "$broker_dir" --owner-pid $$ \
  $(printf -- '--user %s ' "${users[@]}"))

# The built-in URLs name port 8860: take it when it is free, so they work too.
office_port=0
python3 -c 'import socket; socket.create_server(("127.0.0.1", 8860)).close()' 2>/dev/null && office_port=8860
office_options=(--port "$office_port" --secret-file "$broker_dir/secret" --record "$demo/backoffice.jsonl")
if [ $pair -eq 1 ]; then
  office_options+=(--auto-login teacher=t_1001:5001 --auto-login student=s_3001:5001)
fi
: > "$demo/backoffice.jsonl"
/usr/bin/python3 tools/backoffice/backoffice.py "${office_options[@]}" >"$demo/backoffice.out" 2>"$demo/backoffice.log" &
pids+=($!)
office_port=$(bash tools/demo/wait-first-line.sh "$demo/backoffice.out" 20 "${pids[-1]}") || {
  echo "run-client.sh: the back office did not start; see $demo/backoffice.log" >&2; exit 1; }
office=http://127.0.0.1:$office_port
echo "run-client.sh: broker on 127.0.0.1:$broker_port, back office on $office"

start_client() {  # role executable title
  local role=$1 exe=$2 dir=$demo/$1
  bash tools/demo/config-ini.sh "$office" "$broker_port" > "$demo/$role.ini"
  bash tools/demo/make-program-folder.sh "$bin" "$dir" "$exe" "$demo/$role.ini"
  mkdir -p "$dir/xdg/config" "$dir/xdg/data" "$dir/xdg/cache" "$dir/xdg/runtime"
  chmod 700 "$dir/xdg/runtime"
  (cd "$dir" && XDG_CONFIG_HOME=$dir/xdg/config XDG_DATA_HOME=$dir/xdg/data XDG_CACHE_HOME=$dir/xdg/cache \
     XDG_RUNTIME_DIR=$dir/xdg/runtime exec ./VekoLiveClient) &
  pids+=($!)
  clients+=($!)
}

# Places a client's window by its title once it shows; gives up quietly after 30 s.
place() {  # title x
  local id
  id=$(timeout 30 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || return 0
  [ -n "$id" ] && xdotool windowmove "$id" "$2" 0 || true
}

clients=()
if [ $pair -eq 1 ]; then
  start_client teacher "$build/tests/VekoLiveClientTeacher"
  place "Vantory-老师端" 0
  start_client student "$bin/VekoLiveClient"
  place "Vantory-学生端" 1240
else
  start_client student "$bin/VekoLiveClient"
fi

# The last client's end ends the demo (the EXIT trap stops the back office and the broker).
status=0
for pid in "${clients[@]}"; do
  wait "$pid" || { code=$?; [ $status -ne 0 ] || status=$code; }
done
exit $status
