#!/usr/bin/env bash
# Installs the Debian packages Marlune needs, only those that are missing.
# (QScintilla is built with the editor, from third_party/qscintilla;
# Debian's libqscintilla2-qt6-dev serves the long-line benchmark's
# comparison with the component as it comes.)
set -euo pipefail
pakiety=(cmake ninja-build g++ clang-16 libclang-rt-16-dev pkg-config qt6-base-dev qt6-translations-l10n libqscintilla2-qt6-dev
         libcurl4-openssl-dev libssl-dev lld openssl tidy fonts-liberation fonts-dejavu-core python3
         python3-pyftpdlib libgl-dev xdg-utils nodejs node-css-tree php-cli mariadb-server-core
         mariadb-client-core breeze-icon-theme libqt6svg6 poppler-utils libxml2-utils
         w3c-sgml-lib qtkeychain-qt6-dev libsecret-1-0 gnome-keyring dbus-daemon dbus-bin python3-openssl tzdata
         xvfb libxcb1-dev crudini libc-bin at-spi2-core python3-pyatspi iproute2)
# One question to dpkg for all of them: it names those it knows, with
# their state (and fails over those it does not).
declare -A zainstalowane=()
while read -r nazwa stan; do
  [ "$stan" = "install ok installed" ] && zainstalowane[$nazwa]=1
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${pakiety[@]}" 2>/dev/null || true)
brak=()
for p in "${pakiety[@]}"; do
  [ -n "${zainstalowane[$p]:-}" ] || brak+=("$p")
done
if [ ${#brak[@]} -gt 0 ]; then
  echo "Instalowanie pakietów: ${brak[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${brak[@]}"
fi
