#!/usr/bin/env bash
# Installs the Debian packages the suite needs to build, test and run.
# Quiet and quick when everything is already there.
set -euo pipefail
pkgs=(build-essential cmake ninja-build pkg-config
      mold  # links the test and benchmark programs in a fraction of ld's time
      qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite
      libxcb1-dev  # the forms read the window manager's events of their windows on a desktop
      libsqlite3-dev  # the tallies' row scans use the library Qt's driver uses
      qt6-translations-l10n  # Qt's own menus and buttons in Japanese
      libgtest-dev libgmock-dev googletest libbenchmark-dev
      liblhasa-dev libgl-dev
      fonts-ipafont-gothic fonts-ipafont-mincho fontconfig
      poppler-utils  # pdftotext: the tests read printed PDFs back
      clang-format  # .clang-format: git clang-format lays out the lines a change touches
      # The desktop pass: an X server, a window manager, typed keys through
      # the X server (XTEST), and what Qt's X11 platform plugin loads.
      xvfb openbox libx11-dev libxtst-dev
      libxkbcommon-x11-0 libxcb-icccm4 libxcb-image0 libxcb-keysyms1 libxcb-randr0
      libxcb-render-util0 libxcb-shape0 libxcb-xkb1)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
