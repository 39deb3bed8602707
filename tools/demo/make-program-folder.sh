#!/usr/bin/env bash
# make-program-folder.sh BIN DIR EXECUTABLE CONFIG_INI
# A program folder for one demo client: its own config/, log/ and res/ (kept across runs), the
# rest hard-linked from the build's program folder BIN. Hard links, not symlinks: the client finds
# its program folder from /proc/self/exe, which resolves a symlink to BIN.
set -euo pipefail
bin=$1 dir=$2 exe=$3 ini=$4
mkdir -p "$dir/log" "$dir/res" "$dir/config"
for entry in "$dir"/*; do
  case "$(basename "$entry")" in log|res|config|xdg) ;; *) rm -rf "$entry" ;; esac
done
for entry in "$bin"/*; do
  name=$(basename "$entry")
  case "$name" in
    log|res|config) ;;
    VekoLiveClient) ;;
    *) cp -al "$entry" "$dir/$name" ;;
  esac
done
ln "$exe" "$dir/VekoLiveClient"
# The client writes its ini files under config/: real copies, never links into the build.
for f in "$bin"/config/*; do
  [ "$(basename "$f")" = config.ini ] || [ -e "$dir/config/$(basename "$f")" ] || cp "$f" "$dir/config/"
done
cp "$ini" "$dir/config/config.ini"
# The build's res/ pictures (line markers, the screen tools' shade, handles and buttons) beside
# what the client keeps there.
for f in "$bin"/res/*; do
  [ -f "$f" ] || continue
  [ -e "$dir/res/$(basename "$f")" ] || cp "$f" "$dir/res/"
done
