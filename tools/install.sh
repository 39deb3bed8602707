#!/usr/bin/env bash
# Installs a program folder as a version of a versioned install, which the updater can update:
#   tools/install.sh ROOT [PROGRAM_FOLDER] [--version VERSION]
# copies PROGRAM_FOLDER (default build/bin; links followed, log/ and cache/ left out) into
# ROOT/versions/VERSION/ (default: the build's VEKO_VERSION) and points ROOT/current at it with one
# rename. Start the client as ROOT/current/VekoLiveClient.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
. "$repo/tools/program-folder.sh"
version=""
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --version) version=$2; shift 2 ;;
    *) args+=("$1"); shift ;;
  esac
done
if [ ${#args[@]} -lt 1 ] || [ ${#args[@]} -gt 2 ]; then
  echo "usage: tools/install.sh ROOT [PROGRAM_FOLDER] [--version VERSION]" >&2
  exit 2
fi
root=${args[0]}
folder=${args[1]:-$repo/build/bin}
if [ -z "$version" ]; then
  version=$(sed -n 's/^VEKO_VERSION:STRING=//p' "$folder/../CMakeCache.txt" 2>/dev/null || true)
fi
if ! [[ "$version" =~ ^[0-9]{1,9}(\.[0-9]{1,9}){3}$ ]]; then
  echo "install.sh: no version (give --version A.B.C.D)" >&2
  exit 2
fi
[ -f "$folder/VekoLiveClient" ] || { echo "install.sh: $folder holds no VekoLiveClient" >&2; exit 1; }
mkdir -p "$root/versions"
root=$(cd "$root" && pwd)
target="$root/versions/$version"
[ ! -e "$target" ] || { echo "install.sh: $target exists already" >&2; exit 1; }
mkdir "$target.tmp"
copy_folder "$folder" | tar -C "$target.tmp" -xf -
mv "$target.tmp" "$target"
ln -sfn "versions/$version" "$root/.current-new"
mv -T "$root/.current-new" "$root/current"
echo "$root/current -> versions/$version"
