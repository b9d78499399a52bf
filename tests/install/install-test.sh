#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# install-test.sh BUILD-DIR APP-ID VERSION
# Installs the build into a fresh prefix, checks that every file lies in its standard place and is
# valid, then starts the installed program (offscreen, on a fresh profile) and ends it by SIGTERM.
set -euo pipefail
build=$1 id=$2 version=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

tmp=$(mktemp -d /tmp/pinst.XXXXXX)
program_pid=
bus_pid=
cleanup() {
    [[ -n "$program_pid" ]] && kill -KILL "$program_pid" 2>/dev/null || true
    [[ -n "$bus_pid" ]] && kill -TERM "$bus_pid" 2>/dev/null || true
    rm -rf -- "$tmp"
}
trap cleanup EXIT
prefix=$tmp/prefix

cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" || { cat "$tmp/install.log" >&2; fail "cmake --install"; }

for f in bin/pelnoria \
         share/pelnoria/description.rtf \
         share/pelnoria/skins/default/skin.ini \
         share/pelnoria/skins/compact/skin.ini \
         share/pelnoria/Sounds/default.wav \
         "share/applications/$id.desktop" \
         "share/metainfo/$id.metainfo.xml" \
         "share/icons/hicolor/scalable/apps/$id.svg" \
         "share/dbus-1/services/$id.service" \
         share/man/man1/pelnoria.1 \
         share/bash-completion/completions/pelnoria \
         share/zsh/site-functions/_pelnoria; do
    [[ -f "$prefix/$f" ]] || fail "not installed: $f"
done
# The bus starts the installed program in the tray under the name it registers.
service=$prefix/share/dbus-1/services/$id.service
grep -qx "Name=$id" "$service" || fail "the D-Bus service names another bus name"
grep -qx "Exec=$prefix/bin/pelnoria /tray" "$service" || fail "the D-Bus service starts: $(grep Exec= "$service")"
for size in 16 22 24 32 48 64 128 256; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    [[ -f "$png" ]] || fail "no ${size}px icon"
    # PNG signature, then the IHDR chunk's width and height (big-endian) at bytes 16..23.
    [[ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" == 89504e470d0a1a0a ]] || fail "$png is no PNG"
    [[ "$(od -An -tu1 -j16 -N8 "$png" | tr -s ' ' | sed 's/^ //')" == "0 0 $((size / 256)) $((size % 256)) 0 0 $((size / 256)) $((size % 256))" ]] \
        || fail "$png is not ${size}x${size}"
done
grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop" || fail "the desktop file names another icon"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$prefix/share/metainfo/$id.metainfo.xml" \
    || fail "the metainfo launches another desktop file"
# Nothing of the tests, the benchmarks or the build's tools is installed.
others=$(cd "$prefix" && find . -type f ! -path './bin/pelnoria' ! -path './share/pelnoria/*' \
    ! -path './share/applications/*' ! -path './share/metainfo/*' ! -path './share/icons/hicolor/*' \
    ! -path "./share/dbus-1/services/$id.service" ! -path './share/man/man1/pelnoria.1' \
    ! -path './share/bash-completion/completions/pelnoria' ! -path './share/zsh/site-functions/_pelnoria')
[[ -z "$others" ]] || fail "installed besides the program: $others"

if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
else
    echo "appstreamcli is missing (scripts/install-deps installs it): metainfo not validated" >&2
fi
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
fi

# The installed program on its own: no variable points it at the build folder.
unset PELNORIA_PROGRAM_DIR PELNORIA_PROFILE
export XDG_CONFIG_HOME=$tmp/config XDG_RUNTIME_DIR=$tmp/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
[[ "$("$prefix/bin/pelnoria" --version)" == "$version" ]] || fail "--version"

start_installed() {  # start_installed PROFILE: starts it in the tray and waits for its lock
    "$prefix/bin/pelnoria" --profile "$1" /tray >"$tmp/out.log" 2>"$tmp/err.log" &
    program_pid=$!
    for _ in $(seq 1 200); do
        if compgen -G "$XDG_RUNTIME_DIR/pelnoria/*.lock" >/dev/null; then
            sleep 1  # the windows are made right after the lock is taken
            return 0
        fi
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.1
    done
    cat "$tmp/err.log" >&2
    fail "the installed program did not start"
}

wait_end() {  # wait_end WHAT: waits at most 20 s for the program to end; its status must be 0
    for _ in $(seq 1 200); do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$program_pid" 2>/dev/null && { cat "$tmp/err.log" >&2; fail "still running 20 s after $1"; }
    local status=0
    wait "$program_pid" || status=$?
    program_pid=
    [[ $status -eq 0 ]] || { cat "$tmp/err.log" >&2; fail "ended with status $status after $1"; }
}

profile=$tmp/profile
start_installed "$profile"
kill -TERM "$program_pid"
wait_end SIGTERM
if grep -q "own files" "$tmp/err.log"; then fail "the installed program did not find its shipped files"; fi
grep -q '"AppExename"=' "$profile/user.reg" || fail "the orderly end did not save the settings"
# On a session bus of its own the installed program answers under its application id, and its
# Quit ends it as the end command does.
cat >"$tmp/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$tmp/bus</listen>
  <auth>EXTERNAL</auth>
  <servicedir>$prefix/share/dbus-1/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
# A program the bus starts inherits its environment: the profile of the first start.
PELNORIA_PROFILE=$profile dbus-daemon --nofork --config-file="$tmp/bus.conf" </dev/null >"$tmp/bus.log" 2>&1 &
bus_pid=$!
for _ in $(seq 1 100); do [[ -S "$tmp/bus" ]] && break; sleep 0.05; done
export DBUS_SESSION_BUS_ADDRESS="unix:path=$tmp/bus"
# The profile of the first start: its stored settings start a check while the windows are made.
start_installed "$profile"
path="/${id//.//}"
answered=
for _ in $(seq 1 100); do
    if dbus-send --session --print-reply --dest="$id" "$path" org.freedesktop.DBus.Properties.Get \
        string:com.quorvane.Pelnoria string:WaitingCount >"$tmp/count.txt" 2>/dev/null; then
        answered=1
        break
    fi
    sleep 0.1
done
[[ -n "$answered" ]] || { cat "$tmp/err.log" >&2; fail "no answer on the session bus"; }
grep -q "int32 0" "$tmp/count.txt" || fail "WaitingCount: $(cat "$tmp/count.txt")"
dbus-send --session --print-reply --dest="$id" "$path" com.quorvane.Pelnoria.Quit >/dev/null || fail "Quit"
wait_end Quit

# Not running, the program is started by a call through its session service file, and the call
# is answered by it. It then ends by Quit as before.
bus_call() { dbus-send --session --print-reply --dest=org.freedesktop.DBus / "org.freedesktop.DBus.$1" "string:$id"; }
check=$(dbus-send --session --print-reply --reply-timeout=60000 --dest="$id" "$path" com.quorvane.Pelnoria.Check 2>&1) \
    || { cat "$tmp/bus.log" >&2; fail "Check did not start the program: $check"; }
grep -q boolean <<<"$check" || fail "Check answered: $check"
program_pid=$(bus_call GetConnectionUnixProcessID | awk '/uint32/ {print $2}')
[[ "$(tr '\0' ' ' </proc/"$program_pid"/cmdline)" == "$prefix/bin/pelnoria /tray " ]] \
    || fail "the bus started: $(tr '\0' ' ' </proc/"$program_pid"/cmdline)"
dbus-send --session --print-reply --dest="$id" "$path" com.quorvane.Pelnoria.Quit >/dev/null || fail "Quit after activation"
for _ in $(seq 1 200); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$program_pid" 2>/dev/null && fail "the program the bus started still runs 20 s after Quit"
program_pid=

# The stored paths into the shipped files are relative to the program folder: the installed
# program names neither the build tree nor its own prefix.
for value in '"CurrentSkin"="skins/default/skin.ini"' '"SoundFile"="Sounds/default.wav"'; do
    grep -qxF "$value" "$profile/user.reg" || fail "user.reg lacks $value: $(grep -E 'CurrentSkin|SoundFile' "$profile/user.reg")"
done
# An older version stored the full path of another skin; then the installation moved. The moved
# program finds that skin in its own folder (else it would fall back to the default skin).
sed -i "s|^\"CurrentSkin\"=.*|\"CurrentSkin\"=\"$prefix/share/pelnoria/skins/compact/skin.ini\"|" "$profile/user.reg"
mv "$prefix" "$tmp/moved"
prefix=$tmp/moved
start_installed "$profile"
dbus-send --session --print-reply --dest="$id" "$path" com.quorvane.Pelnoria.Quit >/dev/null || fail "Quit after the move"
wait_end "Quit after the move"
grep -qxF '"CurrentSkin"="skins/compact/skin.ini"' "$profile/user.reg" \
    || fail "the moved program lost the skin: $(grep CurrentSkin "$profile/user.reg")"
echo "installed and started from $prefix"
