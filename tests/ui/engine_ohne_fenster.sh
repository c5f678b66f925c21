#!/bin/sh
# Every window lives below src/ui/: no engine folder includes a Qt Widgets header or a header of
# src/ui, and no engine library links Qt Widgets.
src="$1"
engines="platform filesystem startup profiles runsupport preview copyrun reporting backup scheduler
         service systemd cmdline referencelist snapshotclient snapshot_agent"
status=0
for e in $engines; do
  [ -d "$src/$e" ] || continue
  if grep -rlE '#include [<"](QtWidgets|Q(Widget|Application|Dialog|MainWindow|MessageBox|Action|Menu|ToolBar|Label|PushButton|TreeView|LineEdit)\b|ui/)' \
       "$src/$e" --include='*.h' --include='*.cpp'; then
    echo "engine folder $e includes a window header" >&2
    status=1
  fi
  if grep -rl 'Qt6::Widgets' "$src/$e" --include=CMakeLists.txt; then
    echo "engine folder $e links Qt Widgets" >&2
    status=1
  fi
  if find "$src/$e" -type d -name windows | grep -q .; then
    echo "engine folder $e holds a windows/ folder" >&2
    status=1
  fi
done
exit $status
