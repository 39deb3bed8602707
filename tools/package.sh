#!/usr/bin/env bash
# Packs a program folder as a signed update package:
#   tools/package.sh VERSION PROGRAM_FOLDER OUT_DIR [--key PRIVATE.pem] [--build BUILD_DIR]
# writes OUT_DIR/VekoClient-VERSION.tar.xz (one folder VekoClient-VERSION/, plain files and folders
# only: links are followed, log/ and cache/ are left out) and its signature OUT_DIR/...tar.xz.sig.
# The key defaults to the build's own pair (BUILD_DIR/update-keys/update-private.pem), which the
# programs of that build pin.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
. "$repo/tools/program-folder.sh"
build="$repo/build"
key=""
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --key) key=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    *) args+=("$1"); shift ;;
  esac
done
if [ ${#args[@]} -ne 3 ]; then
  echo "usage: tools/package.sh VERSION PROGRAM_FOLDER OUT_DIR [--key PRIVATE.pem] [--build BUILD_DIR]" >&2
  exit 2
fi
version=${args[0]}
folder=${args[1]}
out=${args[2]}
if ! [[ "$version" =~ ^[0-9]{1,9}(\.[0-9]{1,9}){3}$ ]]; then
  echo "package.sh: '$version' is not four numbers" >&2
  exit 2
fi
[ -n "$key" ] || key="$build/update-keys/update-private.pem"
sign="$build/tools/veko-sign"
[ -x "$sign" ] || { echo "package.sh: $sign is missing (build the veko-sign target)" >&2; exit 1; }
[ -f "$folder/VekoLiveClient" ] || { echo "package.sh: $folder holds no VekoLiveClient" >&2; exit 1; }

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
top="VekoClient-$version"
mkdir "$stage/$top"
copy_folder "$folder" | tar -C "$stage/$top" -xf -
mkdir -p "$out"
package="$out/$top.tar.xz"
XZ_OPT=${XZ_OPT:--T0} tar -C "$stage" --owner=0 --group=0 --numeric-owner --sort=name -cJf "$package.tmp" "$top"
mv -f "$package.tmp" "$package"
"$sign" sign --key "$key" --version "$version" "$package"
echo "$package"
