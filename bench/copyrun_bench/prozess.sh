#!/bin/sh
# The copy runs of the real program (`tolvane "<profile>" -h`, offscreen) and of the peers, one
# process per call, for timing each as a whole process from outside (/usr/bin/time -v, or any
# harness that runs a command several times and pairs it with a second one). See README.md.
#
#   prozess.sh prepare WORK [files] [noop]
#                                     tree of files (default 100000) of 0.1-8 KB in files/20 folders,
#                                     the data folder, the profiles and the first runs of each side;
#                                     with "noop" only what ours-noop, ours-two and their floors need
#                                     (two trees: the two-way pair is then the 1:1 pair, alike after
#                                     the first copy), for trees too large to hold ten times
#   prozess.sh STEP WORK              one run of a step:
#     ours-first / cp-first / rsync-first / rclone-first
#                                           first 1:1 copy (the last run's target is moved aside first)
#     ours-noop / rsync-noop / rclone-noop  1:1 with nothing to do (rclone sync)
#     ours-two / unison-two / rclone-two    two-way with nothing to do (rclone bisync)
#     floor-first / floor-noop / floor-two  the floors of the three (floor_copy.c, floor_walk.c:
#                                           bare loops in C, built by prepare into WORK/floor)
#   prozess.sh clean WORK             removes what the first copies moved aside
#
# Environment: TOLVANE (default build-release/bin/tolvane of this checkout) is the program, run
# as shipped. TOLVANE_KOPIERFAEDEN (a test and benchmark switch, never set by users) fixes the
# number of copy workers; each step that runs under it says so on its error output.
# rclone runs with --transfers 8 --checkers 8 in every step. FLOOR_THREADS fixes the floors'
# threads (default: the program's rule, the processors online and at most 8).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
step=$1
work=$2
tolvane=${TOLVANE:-$here/../../build-release/bin/tolvane}

ours() {
    export TOLVANE_DATA="$work/data" HOME="$work/home" QT_QPA_PLATFORM=offscreen
    if [ -n "${TOLVANE_KOPIERFAEDEN:-}" ]; then echo "switch set: TOLVANE_KOPIERFAEDEN=$TOLVANE_KOPIERFAEDEN" >&2; fi
    exec "$tolvane" "$1" -h >/dev/null 2>&1
}

rclone_() {
    export HOME="$work/home"
    exec rclone --config /dev/null --transfers 8 --checkers 8 -q "$@"
}

aside() {
    # A first copy needs an empty target: the last one is renamed (no time spent deleting).
    mkdir -p "$work/aside"
    if [ -e "$1" ]; then mv "$1" "$work/aside/$(basename "$1").$$"; fi
}

profile() { # name mode source target options
    printf '[Allgemein]\nKopiermodus=%s\n[Quellordner]\nQ0=%s\nQ0Check=1\n[Zielordner]\nZ0=%s\nZ0Check=1\n[Optionen]\nDatenLöschen=0\nKeineAktionenReportfenster=1\n%b' \
        "$2" "$3" "$4" "$5" >"$work/data/profile/$1.pas"
}

# The two-way pair: its own two trees, or the 1:1 pair where prepare was told "noop".
two_a=$work/two_a
two_b=$work/two_b
if [ -e "$work/nur-noop" ]; then two_a=$work/src two_b=$work/dst_ours; fi

case $step in
prepare)
    files=${3:-100000}
    nur=${4:-}
    rm -rf "$work"
    mkdir -p "$work/data/profile" "$work/home" "$work/floor"
    for f in floor_copy floor_walk; do
        ${CC:-cc} -O2 -pthread -o "$work/floor/$f" "$here/$f.c"
    done
    python3 - "$work/src" "$files" <<'EOF'
import os, random, sys
root, files = sys.argv[1], int(sys.argv[2])
folders = max(1, files // 20)
rnd = random.Random(42)
data = bytes(rnd.randrange(97, 123) for _ in range(8192))
for o in range(folders):
    os.makedirs(f"{root}/d{o // 50}/e{o}", exist_ok=True)
for i in range(files):
    o = i % folders
    with open(f"{root}/d{o // 50}/e{o}/f{i}.dat", "wb") as f:
        f.write(data[: rnd.randint(100, 8192)])
EOF
    profile Kopie 0 "$work/src" "$work/dst_ours" ""
    if [ "$nur" = noop ]; then
        : >"$work/nur-noop"
        two_a=$work/src two_b=$work/dst_ours
    fi
    profile Sync 3 "$two_a" "$two_b" 'Strukturkonflikt=1\nGegenüberLöschen=1\nOrdnerGegenüberLöschen=1\nDateiDatumskonflikt=1\n'
    if [ "$nur" = noop ]; then
        (ours Kopie)
        (ours Sync)
        sync
        exit 0
    fi
    cp -a "$work/src" "$work/two_a" && cp -a "$work/src" "$work/two_b"
    cp -a "$work/src" "$work/uni_a" && cp -a "$work/src" "$work/uni_b"
    cp -a "$work/src" "$work/bi_a" && cp -a "$work/src" "$work/bi_b"
    sync
    # The first runs, so that the no-op steps find their targets and lists.
    (ours Kopie)
    rsync -a --delete "$work/src/" "$work/dst_rsync/"
    (ours Sync)
    HOME="$work/home" unison "$work/uni_a" "$work/uni_b" -batch -auto -times -silent >/dev/null 2>&1 || true
    (rclone_ sync "$work/src" "$work/dst_rclone")
    (rclone_ bisync "$work/bi_a" "$work/bi_b" --workdir "$work/home/bisync" --resync)
    sync
    ;;
ours-first)
    aside "$work/first_ours"
    profile Erstkopie 0 "$work/src" "$work/first_ours" ""
    ours Erstkopie
    ;;
cp-first)
    aside "$work/first_cp"
    exec cp -a "$work/src" "$work/first_cp"
    ;;
rsync-first)
    aside "$work/first_rsync"
    exec rsync -a "$work/src/" "$work/first_rsync/"
    ;;
rclone-first)
    aside "$work/first_rclone"
    rclone_ copy "$work/src" "$work/first_rclone"
    ;;
ours-noop) ours Kopie ;;
rsync-noop) exec rsync -a --delete "$work/src/" "$work/dst_rsync/" ;;
rclone-noop) rclone_ sync "$work/src" "$work/dst_rclone" ;;
ours-two) ours Sync ;;
unison-two)
    export HOME="$work/home"
    exec unison "$work/uni_a" "$work/uni_b" -batch -auto -times -silent
    ;;
floor-first)
    aside "$work/first_floor"
    exec "$work/floor/floor_copy" "$work/src" "$work/first_floor" ${FLOOR_THREADS:-}
    ;;
floor-noop) exec "$work/floor/floor_walk" ${FLOOR_THREADS:+-t $FLOOR_THREADS} "$work/src" "$work/dst_ours" ;;
floor-two) exec "$work/floor/floor_walk" ${FLOOR_THREADS:+-t $FLOOR_THREADS} "$two_a" "$two_b" ;;
rclone-two) rclone_ bisync "$work/bi_a" "$work/bi_b" --workdir "$work/home/bisync" ;;
clean) rm -rf "$work/aside" ;;
*)
    echo "unknown step $step" >&2
    exit 2
    ;;
esac
