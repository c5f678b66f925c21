#!/bin/sh
# The forms' Windows looks (Tahoma, white pages) are named in the dialog style alone.
src="$1"
treffer=$(grep -rlE 'Tahoma|background(-color)?: *(white|#fff\b|#ffffff)|setColor\(QPalette::(Window|Base), *Qt::white\)' \
            "$src" --include='*.h' --include='*.cpp' | grep -v '/ui/common/Dialogstil\.')
if [ -n "$treffer" ]; then
  echo "outside the dialog style:" >&2
  echo "$treffer" >&2
  exit 1
fi
