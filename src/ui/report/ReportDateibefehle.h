#pragma once
// The commands on the file or folder behind a report row: open, open with, show in the file
// manager, properties, and the content comparison with the partner row's file.
#include <cstdint>

class QPoint;
class QWidget;

namespace ReportDateibefehle {

// Carries out 212 (open), 213 (open with), 214 (compare), 215 (properties) and 217 (show in the
// file manager) for the row; false for other ids. `baum` and `punkt` place the application list
// of "open with" and the messages.
bool Ausfuehren(int id, int seite, int32_t zeile, QWidget* baum, const QPoint& punkt);

// 214: the row's file and its partner's in the comparison program (the row's side first).
void mnTreeViewVergleich_Click(int seite, int32_t zeile, QWidget* owner);

} // namespace ReportDateibefehle
