#!/bin/sh
# Starts a program with a display: the desktop's own, or says how to get a virtual one.
program="$1"; shift
if [ -z "$DISPLAY" ] && [ -z "$WAYLAND_DISPLAY" ] && [ -z "$QT_QPA_PLATFORM" ]; then
  name=$(basename "$program" | sed "s/^./\U&/")
  echo "$name is a desktop program and needs a display, but none was found (DISPLAY is not set)."
  echo "On a machine without a screen, run it on a virtual display:"
  echo "  xvfb-run -a -s '-screen 0 1600x1000x24' make run"
  exit 1
fi
exec "$program" "$@"
