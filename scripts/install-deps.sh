#!/bin/sh
# Installs the Debian packages this project builds, tests and runs with, if any is missing
# (clang and its runtime for the sanitizer build and the fuzzers).
set -e
PACKAGES="cmake ninja-build g++ make python3 qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
  libgtest-dev fonts-liberation poppler-utils xvfb xauth qt6-wayland libxkbcommon-x11-0 libxcb-cursor0
  clang libclang-rt-dev desktop-file-utils libxml2-utils shared-mime-info man-db lintian
  pkg-config libgraphviz-dev"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
fi
