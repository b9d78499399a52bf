#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test on a private session bus that has its own GNOME Keyring, unlocked, in a throw-away
# home: nothing of the user's keyring or session is touched.
set -euo pipefail
if [ -z "${PELNORIA_KEYRING_SESSION:-}" ]; then
  export PELNORIA_KEYRING_SESSION=1
  exec dbus-run-session -- "$0" "$@"
fi
command -v gnome-keyring-daemon >/dev/null || { echo "keyring-session: gnome-keyring-daemon is missing" >&2; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export HOME=$dir/home XDG_DATA_HOME=$dir/data XDG_CONFIG_HOME=$dir/config XDG_RUNTIME_DIR=$dir/run
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# The password creates the login keyring and unlocks it. The daemon ends with the bus.
printf 'pelnoria-test' | gnome-keyring-daemon --unlock --components=secrets --daemonize >/dev/null
# The daemon may take the bus name a moment after it returned; a test asking before then would
# have the bus start a second, locked daemon.
for _ in $(seq 100); do
  if dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
       org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q 'boolean true'; then
    set +e
    "$@"
    rc=$?
    exit $rc
  fi
  sleep 0.1
done
echo "keyring-session: the keyring daemon did not take its bus name" >&2
exit 1
