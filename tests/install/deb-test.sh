#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# deb-test.sh BUILD-DIR APP-ID VERSION
# Builds the .deb with CPack into a temporary folder and checks its control fields and contents.
set -euo pipefail
build=$1 id=$2 version=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
tmp=$(mktemp -d /tmp/pdeb.XXXXXX)
trap 'rm -rf -- "$tmp"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$tmp" >"$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log" >&2; fail cpack; }
deb=$(ls "$tmp"/*.deb)
[[ "$(basename "$deb")" == "pelnoria_${version}_$(dpkg --print-architecture).deb" ]] || fail "package named $deb"
[[ "$(dpkg-deb -f "$deb" Package)" == pelnoria ]] || fail "package name"
[[ "$(dpkg-deb -f "$deb" Version)" == "$version" ]] || fail "package version"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6dbus6 libgmime-3.0-0 libsodium23 libre2-9 qt6-qpa-plugins qt6-wayland; do
    [[ "$depends" == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/pelnoria ./usr/share/pelnoria/skins/default/skin.ini ./usr/share/pelnoria/description.rtf \
         "./usr/share/applications/$id.desktop" "./usr/share/metainfo/$id.metainfo.xml" \
         "./usr/share/icons/hicolor/48x48/apps/$id.png" "./usr/share/icons/hicolor/scalable/apps/$id.svg" \
         "./usr/share/dbus-1/services/$id.service" ./usr/share/man/man1/pelnoria.1; do
    grep -qxF "$f" <<<"$contents" || fail "the package lacks $f"
done
echo "built $(basename "$deb")"
