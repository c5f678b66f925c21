#!/bin/sh
# install.sh SOURCE BUILD BINDIR DATADIR
set -eu
src=$1 build=$2 bindir=$3 datadir=$4
desktop-file-validate "$src/desktop/tolvane.desktop"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
fehlt=0
for f in "$bindir/tolvane" "$bindir/help/index.htm" "$datadir/applications/tolvane.desktop" \
         "$datadir/icons/hicolor/scalable/apps/tolvane.svg" "$datadir/icons/hicolor/48x48/apps/tolvane.png"; do
  if [ ! -s "$prefix/$f" ]; then
    echo "not installed: $f"
    fehlt=1
  fi
done
[ "$fehlt" = 0 ]
[ -x "$prefix/$bindir/tolvane" ] || { echo "tolvane is not executable"; exit 1; }
desktop-file-validate "$prefix/$datadir/applications/tolvane.desktop"
grep -qx 'Icon=tolvane' "$prefix/$datadir/applications/tolvane.desktop"
grep -qx 'Exec=tolvane' "$prefix/$datadir/applications/tolvane.desktop"
# The 48 x 48 picture is what its folder says: a PNG of width and height 48.
groesse=$(od -An -tx1 -j16 -N8 "$prefix/$datadir/icons/hicolor/48x48/apps/tolvane.png" | tr -d ' \n')
[ "$groesse" = "0000003000000030" ] || { echo "the 48x48 icon is $groesse"; exit 1; }
echo "installed: $(cd "$prefix" && find . -type f | wc -l) files"
