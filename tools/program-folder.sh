# Sourced by tools/package.sh and tools/install.sh.
# copy_folder DIR: the program folder DIR as a tar stream on stdout, links followed, log/ and cache/
# (what a running client writes) left out. A file that changed while it was read (a running
# client's ini file) is a warning, not a failure (tar's status 1).
copy_folder() {
  local status=0
  tar -C "$1" --dereference --exclude=./log --exclude=./cache --exclude='*.part' -cf - . || status=$?
  if [ "$status" -eq 1 ]; then echo "warning: a file of $1 changed while it was read" >&2; status=0; fi
  return "$status"
}
