#!/bin/sh
# package.sh BUILD: cpack makes the Debian package of the build; it holds the program, its
# libraries, agent, help, launcher, icons, manual page and user unit under /usr (no development
# links), the unit starts /usr/bin/tolvane, and its dependencies name the libraries it links
# (dpkg-shlibdeps) and the desktop helpers it starts; lintian finds no error in it.
set -u
build=$1
d=$(mktemp -d)
trap 'rm -rf "$d"' EXIT
fail() { echo "FAIL: $*"; cat "$d/out" 2>/dev/null; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$d" > "$d/out" 2>&1 || fail "cpack"
set -- "$d"/tolvane_*_*.deb
[ $# -eq 1 ] && [ -s "$1" ] || fail "no package: $*"
deb=$1

dpkg-deb -c "$deb" | awk '{ print $6 }' > "$d/dateien"
for f in usr/bin/tolvane usr/lib/tolvane/shadow64 usr/lib/tolvane/libtolvane_skript.so \
         usr/lib/tolvane/libqxFrame.so.2 usr/lib/tolvane/libqxControlsCommon.so.1 \
         usr/share/tolvane/help/index.htm usr/share/applications/tolvane.desktop \
         usr/share/icons/hicolor/48x48/apps/tolvane.png usr/share/icons/hicolor/scalable/apps/tolvane.svg \
         usr/share/man/man1/tolvane.1.gz usr/lib/systemd/user/tolvane.service; do
    grep -qx "\./$f" "$d/dateien" || fail "not in the package: $f"
done
grep '\.so$' "$d/dateien" | grep -v '/libtolvane_skript\.so$' | grep -q . && fail "a development link in the package"
grep -v '^\./usr/' "$d/dateien" | grep -qv '^\./$' && fail "a file outside /usr"

dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/lib/systemd/user/tolvane.service > "$d/unit"
grep -qxF 'ExecStart="/usr/bin/tolvane" -NTD' "$d/unit" || fail "unit: $(cat "$d/unit")"

[ "$(dpkg-deb -f "$deb" Package)" = tolvane ] || fail "package name"
depends=$(dpkg-deb -f "$deb" Depends)
for p in libc6 libqt6widgets6 libqt6qml6 libzip4 libcurl4 libqt6svg6 xdg-utils libnotify-bin; do
    echo ", $depends," | grep -q "[ ,|]$p[ ,(]" || fail "Depends without $p: $depends"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
echo "$recommends" | grep -q "alsa-utils" || fail "Recommends without a sound player: $recommends"
# What a Debian user installs passes lintian without an error (its copyright file, changelog, no
# maintainer scripts that the package does not need).
lintian --fail-on error "$deb" > "$d/lintian" 2>&1 || { cat "$d/lintian"; fail "lintian"; }
for f in usr/share/doc/tolvane/copyright usr/share/doc/tolvane/changelog.gz; do
    grep -qx "\./$f" "$d/dateien" || fail "not in the package: $f"
done
dpkg-deb -I "$deb" | grep -qE '^ +[0-9]+ bytes, +[0-9]+ lines +\*? *(postinst|postrm)' && fail "maintainer scripts in the package"

echo "OK: $deb"
