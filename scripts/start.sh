#!/bin/sh
# Starts a program with a display: the desktop's own, or says how to get a virtual one.
#   start.sh PROGRAM [ARGS...]   starts PROGRAM when there is a display
#   start.sh --check NAME        only checks, before anything is built for NAME
check=""
if [ "$1" = "--check" ]; then check=1; shift; fi
program="$1"; shift
if [ -z "$DISPLAY" ] && [ -z "$WAYLAND_DISPLAY" ] && [ -z "$QT_QPA_PLATFORM" ]; then
  name=$(basename "$program" | sed "s/^./\U&/")
  target=run
  [ "$name" = "Parvane" ] && target=run-parvane
  echo "$name is a desktop program and needs a display, but none was found (DISPLAY is not set)."
  echo "On a machine without a screen, run it on a virtual display:"
  echo "  xvfb-run -a -s '-screen 0 1600x1000x24' make $target"
  command -v xvfb-run >/dev/null 2>&1 || echo "(xvfb-run is not installed yet: \`make deps\` installs it.)"
  exit 1
fi
[ -n "$check" ] && exit 0
exec "$program" "$@"
