#!/bin/sh
# tolvane_main_run.sh <tolvane>: without a display, `tolvane "Profil" -k -X` runs the profile in
# the main window and closes it afterwards with exit code 0.
set -u
bin=$1
d=$(mktemp -d)
chmod 700 "$d"
trap 'rm -rf "$d"' EXIT
export TOLVANE_DATA="$d/data" XDG_RUNTIME_DIR="$d" XDG_CONFIG_HOME="$d/config"
export TOLVANE_SYSTEM_ACTION_LOG="$d/actions" ASAN_OPTIONS=detect_leaks=0
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
mkdir -p "$d/data/profile" "$d/q" "$d/z"
echo eins > "$d/q/a.txt"
cat > "$d/data/profile/Profil.pas" <<EOT
[Allgemein]
Kopiermodus=1
[Quellordner]
Q0=$d/q/
Q0Check=1
[Zielordner]
Z0=$d/z/
Z0Check=1
EOT
fail() { echo "FAIL: $*"; cat "$d/out" "$d/data/Log/protokoll.log" 2>/dev/null; exit 1; }
timeout 60 "$bin" "Profil" -k -X > "$d/out" 2>&1
rc=$?
[ $rc -eq 0 ] || fail "exit code $rc"
[ "$(cat "$d/z/a.txt" 2>/dev/null)" = eins ] || fail "not copied"
[ ! -e "$d/actions" ] || fail "system action recorded"
echo OK
