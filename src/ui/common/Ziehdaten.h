#pragma once
// Drags that may only land where they started: the dragged data carries a mark of the model that
// made it, and a drop takes only data with its own model's mark (files from the desktop or rows
// of another list never count).
class QEvent;
class QMimeData;
class QObject;

namespace Ziehdaten {
void Kennzeichnen(QMimeData* daten, const QObject* quelle);
bool VonHier(const QMimeData* daten, const QObject* quelle);
// For a view's event filter: refuses a drag that enters or moves over the view with data that
// is not `quelle`'s, and then returns true (the event is done).
bool FremdAbweisen(QEvent* event, const QObject* quelle);
} // namespace Ziehdaten
