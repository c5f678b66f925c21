#!/bin/sh
# A first 1:1 copy of 3,000 small files (0.1-8 KB in 150 folders) onto a server's volume, against
# `rsync -a` and `rclone copy` on the same mount: an sshfs mount of an sshd on 127.0.0.1 (keys of
# its own, a free high port), or (third argument smb) a GVfs mount of an smbd share on 127.0.0.1
# (a configuration of its own, a free high port, a session bus and runtime folder of its own).
# Builds the copy run in Release (no sanitizers), runs each copy RUNS times (default 5; before
# each the target is removed on the server's side and `sync` runs) and prints every time, the
# medians, the ratios (ours / peer) and the number of copy threads the run takes there. Needs
# openssh-server and sshfs, or samba, gvfs-backends, gvfs-fuse and dbus (FUSE), and rsync and
# rclone. It is no test: figures depend on the machine and its load.
#
#   bench/netzkopie_bench/run.sh [work folder] [files] [sshfs|smb]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=${1:-${TMPDIR:-/tmp}/tolvane-netzkopie-bench}
files=${2:-3000}
volume=${3:-sshfs}
runs=${RUNS:-5}
build="${TMPDIR:-/tmp}/tolvane-netzkopie-bench-build"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j3 --target netzkopie_bench >/dev/null
bench="$build/netzkopie_bench"

rm -rf "$work"
mkdir -p "$work/server" "$work/mnt" "$work/data/profile" "$work/ssh"
sshd_pid=""
smbd_pid=""
bus_pid=""
cleanup() {
    if grep -qs " $work/mnt " /proc/self/mounts; then fusermount -u -z "$work/mnt" || true; fi
    if [ -n "$bus_pid" ]; then
        gio mount -u "$share" 2>/dev/null || true
        fusermount -u -z "$work/run/gvfs" 2>/dev/null || true
        kill -- "-$bus_pid" 2>/dev/null || true
    fi
    for pid in $sshd_pid $smbd_pid; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
    [ "${KEEP:-0}" = 1 ] || rm -rf "$work"
}
trap cleanup EXIT INT TERM

python3 - "$work/src" "$files" <<'PY'
import os, random, sys
root, files = sys.argv[1], int(sys.argv[2])
folders = max(1, files // 20)
rnd = random.Random(42)
data = bytes(rnd.randrange(97, 123) for _ in range(8192))
for i in range(files):
    o = i % folders
    os.makedirs(f"{root}/d{o // 10}/e{o}", exist_ok=True)
    with open(f"{root}/d{o // 10}/e{o}/f{i}.dat", "wb") as f:
        f.write(data[: rnd.randint(100, 8192)])
PY

if [ "$volume" = smb ]; then
    # The server: smbd on 127.0.0.1 only, on a free high port, with a user database of its own; the
    # share mounted through GVfs on a session bus of its own (the password on gio's standard input).
    port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    mkdir -p "$work/smb/private" "$work/smb/lock" "$work/smb/state" "$work/smb/cache" "$work/smb/pid" \
        "$work/smb/rpc" "$work/run"
    chmod 700 "$work/run"
    cat >"$work/smb/smb.conf" <<CONF
[global]
smb ports = $port
interfaces = 127.0.0.1
bind interfaces only = yes
private dir = $work/smb/private
lock directory = $work/smb/lock
state directory = $work/smb/state
cache directory = $work/smb/cache
pid directory = $work/smb/pid
ncalrpc dir = $work/smb/rpc
log file = $work/smb/smbd.log
passdb backend = tdbsam:$work/smb/private/passdb.tdb
server role = standalone server
map to guest = never
disable netbios = yes
load printers = no
printing = bsd
printcap name = /dev/null
disable spoolss = yes
server min protocol = SMB2
[bench]
path = $work/server
read only = no
valid users = $(id -un)
force user = $(id -un)
CONF
    password=$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')
    printf '%s\n%s\n' "$password" "$password" | smbpasswd -c "$work/smb/smb.conf" -s -a "$(id -un)" >/dev/null
    /usr/sbin/smbd -F --no-process-group -s "$work/smb/smb.conf" >/dev/null 2>&1 &
    smbd_pid=$!
    i=0
    until python3 -c "import socket,sys; socket.create_connection(('127.0.0.1', $port), 0.2)" 2>/dev/null; do
        i=$((i + 1)); [ $i -lt 50 ] || { echo "smbd does not listen" >&2; exit 1; }; sleep 0.1
    done
    export XDG_RUNTIME_DIR="$work/run" DBUS_SESSION_BUS_ADDRESS="unix:path=$work/run/bus"
    setsid dbus-daemon --session --nofork --nopidfile --address="$DBUS_SESSION_BUS_ADDRESS" >/dev/null 2>&1 &
    bus_pid=$!
    i=0
    until [ -S "$work/run/bus" ]; do i=$((i + 1)); [ $i -lt 50 ] || exit 1; sleep 0.1; done
    share="smb://127.0.0.1:$port/bench"
    printf '%s\n\n%s\n' "$(id -un)" "$password" | gio mount "$share" >/dev/null 2>&1
    mnt=$(gio info -a standard::name "$share" | sed -n 's/^local path: //p')
    [ -d "$mnt" ] || { echo "no GVfs folder for $share" >&2; exit 1; }
else
    # The server: sshd on 127.0.0.1 only, on a free high port, with keys made here.
    port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    ssh-keygen -q -t ed25519 -N '' -f "$work/ssh/host"
    ssh-keygen -q -t ed25519 -N '' -f "$work/ssh/user"
    cp "$work/ssh/user.pub" "$work/ssh/authorized_keys"
    cat >"$work/ssh/sshd_config" <<CONF
ListenAddress 127.0.0.1
Port $port
HostKey $work/ssh/host
AuthorizedKeysFile $work/ssh/authorized_keys
PasswordAuthentication no
KbdInteractiveAuthentication no
UsePAM no
StrictModes no
PermitRootLogin prohibit-password
PidFile none
Subsystem sftp internal-sftp
LogLevel QUIET
CONF
    mkdir -p /run/sshd 2>/dev/null || true
    /usr/sbin/sshd -D -e -f "$work/ssh/sshd_config" 2>/dev/null &
    sshd_pid=$!
    i=0
    until python3 -c "import socket,sys; socket.create_connection(('127.0.0.1', $port), 0.2)" 2>/dev/null; do
        i=$((i + 1)); [ $i -lt 50 ] || { echo "sshd does not listen" >&2; exit 1; }; sleep 0.1
    done
    timeout 10 sshfs -p "$port" -o IdentityFile="$work/ssh/user" -o StrictHostKeyChecking=no \
        -o UserKnownHostsFile=/dev/null -o BatchMode=yes -o LogLevel=ERROR \
        "$(id -un)@127.0.0.1:$work/server" "$work/mnt"

    mnt="$work/mnt"
fi

printf '[Allgemein]\nKopiermodus=0\n[Quellordner]\nQ0=%s\nQ0Check=1\n[Zielordner]\nZ0=%s\nZ0Check=1\n[Optionen]\nDatenLöschen=0\nKeineAktionenReportfenster=1\n' \
    "$work/src" "$mnt/ours" >"$work/data/profile/Erstkopie.pas"

timed() { # label target command...
    label=$1; target=$2; shift 2
    rm -rf "$mnt/$target"; sync  # through the mount: it caches what it saw
    t0=$(date +%s.%N)
    "$@" >/dev/null 2>&1 || echo "$label failed" >&2
    t1=$(date +%s.%N)
    n=$(find "$work/server/$target" -type f | wc -l)
    echo "$label $(echo "$t1 - $t0" | bc) $n" >>"$work/times"
    printf '  %-8s %7.2f s  (%s files)\n' "$label" "$(echo "$t1 - $t0" | bc)" "$n"
}

mkdir -p "$work/server/probe"
threads=$("$bench" threads "$work/src" "$mnt/probe")
echo "first copy of $files files onto $volume (127.0.0.1), $runs runs each; copy threads: $threads"
: >"$work/times"
r=1
while [ $r -le "$runs" ]; do
    echo "run $r:"
    timed rsync rsync rsync -a "$work/src/" "$mnt/rsync/"
    timed rclone rclone rclone copy --config /dev/null "$work/src" "$mnt/rclone"
    timed ours ours "$bench" run "$work" "$work/data/profile/Erstkopie.pas"
    r=$((r + 1))
done
python3 - "$work/times" "$threads" <<'PY'
import statistics, sys
t = {}
for line in open(sys.argv[1]):
    label, s, n = line.split()
    t.setdefault(label, []).append(float(s))
m = {k: statistics.median(v) for k, v in t.items()}
print(f"medians (copy threads {sys.argv[2]}):")
for k in ("ours", "rsync", "rclone"):
    print(f"  {k:8s} {m[k]:7.2f} s")
print(f"  ours/rsync  {m['ours'] / m['rsync']:.2f}")
print(f"  ours/rclone {m['ours'] / m['rclone']:.2f}")
PY
