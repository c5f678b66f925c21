#pragma once
// Drags that may only land where they started: the dragged data carries a mark of the model that
// made it, and a drop takes only data with its own model's mark (files from the desktop or rows
// of another list never count).
class QMimeData;
class QObject;

namespace Ziehdaten {
void Kennzeichnen(QMimeData* daten, const QObject* quelle);
bool VonHier(const QMimeData* daten, const QObject* quelle);
} // namespace Ziehdaten
