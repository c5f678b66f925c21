// The splitter control: properties, binding of the panes, layout, bar drawing and dragging.
#include "controls/layout/qxSplitter2/Splitter2.h"

#include "controls/common/DPI.h"
#include "controls/common/OleColor.h"
#include "controls/common/Fehlerbox.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>

#include <cmath>
#include <stdexcept>

namespace {

// Nearest whole number, a half to the even neighbour.
int RoundEven(double v) {
    // The tie rule is that of the default floating-point rounding mode: 200.5 gives 200 and 201.5
    // gives 202.
    return static_cast<int>(std::nearbyint(v));
}

} // namespace

// Runs f and turns a std::exception into an error box naming the procedure, the splitter and its
// panes. Whatever f changed before the throw stays changed, and other exception types pass
// through.
template <class F> void Splitter2::Guarded(const char* procedure, F f) {
    try {
        f();
    } catch (const std::exception& e) {
        qxControls::modMain::ShowErrorBox(procedure, "Splitter2", 10, qxControls::ControlError::From(e),
                                          {objectName(), m_Name[0], m_Name[1]});
    }
}

Splitter2::Splitter2(QWidget* parent) : QWidget(parent) {
    // Without tracking, Qt sends move events only while a button is down, and mouseMoveEvent could
    // not show the cursor and highlight on mere hovering.
    setMouseTracking(true);
    m_TwipsPerPixel = qxControls::DPI::GetCorrectedTwipsPerPixel();
    // 15 twips per pixel corresponds to 96 dpi (1440 / 96).
    if (m_TwipsPerPixel <= 0) m_TwipsPerPixel = 15;
}

Splitter2::~Splitter2() {
    // The tracker was given this object as its target, so tracking has to end before the object
    // goes away.
    if (qxControls::modMouseTrack::TrackedWindow() == this) qxControls::modMouseTrack::StopTracking();
}

// ---- properties --------------------------------------------------------------------------------

void Splitter2::SetControlFullDrag(bool v) {
    if (v == m_ControlFullDrag) return;
    m_ControlFullDrag = v;
    Notify("ControlFullDrag");
}

bool Splitter2::SetSplitterOrientation(int v) {
    // Another value would be Vertical to the layout and Horizontal to validation and drawing.
    if (v != Horizontal && v != Vertical) return false;
    if (v == m_SplitterOrientation) return true;
    m_SplitterOrientation = v;
    // The position is not converted to the other axis. At 800 x 300 with position 400, a change to
    // Horizontal without a kept proportion is clamped to 300 - 21 - 4 = 275.
    UserControl_Resize();
    Notify("SplitterOrientation");
    return true;
}

float Splitter2::ControlProportion() {
    // The share can exceed 1 because a minimum size may push the position past a small extent: 21
    // on 10 pixels is 2.1. The getter corrects the stored value too, so it is not const.
    if (m_Proportion > 1) m_Proportion = 1;
    return m_Proportion * 100;
}

void Splitter2::SetControlProportion(float v) {
    // Written as a negated range test so that NaN, which fails both comparisons, also becomes 50.
    if (!(v >= 0 && v <= 100)) v = 50;
    m_Proportion = v / 100;
    // The new share moves the bar here only if ControlKeepProportion is set; otherwise the resize
    // keeps the pixel position.
    UserControl_Resize();
    Notify("ControlProportion");
}

void Splitter2::SetSplitterPosition(int v) {
    if (v == m_SplitterPosition) return;
    Guarded("SplitterPosition", [&] {
        m_SplitterPosition = v;
        // Zero asks for the middle: an extent of 401 gives 200.5, rounded to 200. No
        // SplitterPosition notification follows in this case.
        if (v == 0) m_SplitterPosition = RoundEven((IsVertical() ? width() : height()) / 2.0);
        if (m_SplitterPosition < m_MinSize[0]) m_SplitterPosition = m_MinSize[0];
        // This first clamp leaves out the bar's own size, which the validation then takes off.
        // With extent 400, bar 4 and minimum 21, a request for 500 becomes 379 and then 375.
        if (Extent() < m_SplitterPosition) m_SplitterPosition = Extent() - m_MinSize[1];
        ValidateSplitterPosition();
        // Must come before the resize: with a kept proportion, UserControl_Resize computes the
        // position from the share and would overwrite the new position with the old one.
        SetProportion();
        UserControl_Resize();
        if (v != 0) Notify("SplitterPosition");
    });
}

void Splitter2::SetSplitterSize(int v) {
    if (v == m_SplitterSize) return;
    if (v < 0) v = 0;
    if (v == 0 && !AnyFixed()) v = 1; // a bar of no pixels only beside a fixed pane
    if (v == 0) SetSplitterShowBar(false);
    m_SplitterSize = v;
    UserControl_Resize();
    Notify("SplitterSize");
}

// One bound of a pane; the pane's other bound follows when the new one would cross it.
void Splitter2::SetBound(int pane, int v, bool max) {
    static const char* const kNames[2][2] = {{"Control1MinSize", "Control2MinSize"},
                                             {"Control1MaxSize", "Control2MaxSize"}};
    // References let one body serve both bounds. Setting a maximum of 15 over a minimum of 21
    // pulls the minimum down to 15, and the equal bounds then make the pane fixed.
    int& own = max ? m_MaxSize[pane] : m_MinSize[pane];
    int& other = max ? m_MinSize[pane] : m_MaxSize[pane];
    if (v == own) return;
    // A bound of 0 on the other side does not follow, so raising the minimum to 50 leaves a
    // maximum of 0, meaning no maximum, untouched.
    if ((max ? v < other : other < v) && other > 0) {
        other = v;
        Notify(kNames[!max][pane]);
    }
    own = v;
    Notify(kNames[max][pane]);
    ValidateSplitterPosition();
    ArrangeControls();
}

void Splitter2::SetPaneVisible(int pane, bool v) {
    if (v == m_Visible[pane]) return;
    m_Visible[pane] = v;
    // The refused change still goes through layout and notification, so a host that reads the
    // property back sees true.
    if (!v && !m_Visible[1 - pane]) m_Visible[pane] = true; // one pane always stays shown
    UserControl_Resize();
    Notify(pane == 0 ? "Control1Visible" : "Control2Visible");
}

void Splitter2::SetEnabled(bool v) {
    // Kept apart from Qt's own state because isEnabled() is also false when a parent is disabled.
    m_Enabled = v;
    setEnabled(v);
    Notify("Enabled");
}

void Splitter2::SetSwapControls(bool v) {
    m_SwapControls = v;
    if (!BothControlsExist()) return;
    // Only the widgets and their names change sides. Bounds, visibility flags and position belong
    // to the side, so each widget takes on the limits and space of its new place.
    std::swap(m_Control[0], m_Control[1]);
    m_Name[0] = m_Control[0]->objectName();
    Notify("Control1Name");
    m_Name[1] = m_Control[1]->objectName();
    Notify("Control2Name");
    UserControl_Resize();
}

// ---- binding -----------------------------------------------------------------------------------

bool Splitter2::IsControlArrayMember(const QWidget* c) {
    return c && c->property("Index").isValid();
}

void Splitter2::SetControl(int pane, QWidget* c) {
    Guarded(pane == 0 ? "SetControl1" : "SetControl2", [&] {
        QWidget* old = m_Control[pane];
        // The old widget is hidden but neither deleted nor reparented. Widgets are compared by
        // name, and since array members can share a name, a new array member hides the old widget
        // regardless.
        if (old && (!c || c->objectName() != old->objectName() || IsControlArrayMember(c))) old->setVisible(false);
        if (c) {
            // The widget bound to the other pane (same name, not two array members) leaves it first.
            QWidget* other = m_Control[1 - pane];
            // The nested call passes null, so it cannot recurse further. It hides the widget,
            // which setVisible(true) below undoes if it is the same one.
            if (other && other->objectName() == c->objectName() &&
                !(IsControlArrayMember(other) && IsControlArrayMember(c)))
                SetControl(1 - pane, nullptr);
            m_Control[pane] = c;
            if (c->parentWidget() != this) c->setParent(this);
            // Needed after setParent, because Qt hides a widget when its parent changes.
            c->setVisible(true);
            m_Name[pane] = c->objectName();
        } else {
            m_Control[pane] = nullptr;
            m_Name[pane].clear();
        }
        Notify(pane == 0 ? "Control1Name" : "Control2Name");
        UserControl_Resize();
    });
}

bool Splitter2::BothControlsVisible() const {
    // isHidden() reflects the pane's own state; isVisible() would also be false while the splitter
    // itself is not yet shown.
    return m_Control[0] && !m_Control[0]->isHidden() && m_Control[1] && !m_Control[1]->isHidden();
}

bool Splitter2::Draggable() const {
    return m_Enabled && BothControlsExist() && BothControlsVisible() && !AnyFixed();
}

// ---- layout ------------------------------------------------------------------------------------

void Splitter2::ValidateSplitterPosition() {
    // Later checks override earlier ones, so minima beat maxima and the first pane's minimum has
    // the last word. With extent 40, bar 4, both minima 21 and position 18, the second pane's
    // minimum gives 15 and the first pane's then gives 21. The term e - p - s is the second pane's
    // size, and bounds of 0 are skipped.
    const int e = Extent();
    int& p = m_SplitterPosition;
    const int s = m_SplitterSize;
    if (m_MaxSize[1] > 0 && e - p - s > m_MaxSize[1]) p = e - m_MaxSize[1] - s;
    if (m_MaxSize[0] > 0 && p > m_MaxSize[0]) p = m_MaxSize[0];
    if (m_MinSize[1] > 0 && e - p - s < m_MinSize[1]) p = e - m_MinSize[1] - s;
    if (m_MinSize[0] > 0 && p < m_MinSize[0]) p = m_MinSize[0];
}

void Splitter2::ArrangeControls() {
    QWidget* c1 = m_Control[0];
    QWidget* c2 = m_Control[1];
    const int w = width(), h = height();
    // Painting is held back until both panes are in place, so no half-finished arrangement
    // appears.
    setUpdatesEnabled(false);
    if (!m_Visible[0]) {
        if (c1) c1->setVisible(false);
        if (c2) c2->setVisible(true), c2->setGeometry(0, 0, w, h);
    } else if (!m_Visible[1]) {
        if (c2) c2->setVisible(false);
        if (c1) c1->setVisible(true), c1->setGeometry(0, 0, w, h);
    } else {
        if (c1) c1->setVisible(true);
        if (c2) c2->setVisible(true);
        // First pixel behind the bar: position 150 and bar 4 on a width of 400 put the second pane
        // at 154 with width 246.
        const int ps = m_SplitterPosition + m_SplitterSize;
        if (!IsVertical()) {
            if (c2) c2->setGeometry(0, ps, w, h - ps);
            if (c1) c1->setGeometry(0, 0, w, m_SplitterPosition);
        } else {
            if (c2) c2->setGeometry(ps, 0, w - ps, h);
            if (c1) c1->setGeometry(0, 0, m_SplitterPosition, h);
        }
    }
    setUpdatesEnabled(true);
    ShowSplitterbar();
}

void Splitter2::SetProportion() {
    const int e = Extent();
    // The share is of the full extent, bar included: 100 of 400 is 0.25. Clamping during a resize
    // does not call this, so with a kept proportion an enlarged splitter returns to its former
    // share.
    if (e > 0) m_Proportion = static_cast<float>(m_SplitterPosition) / e; // collapsed: the share stays
}

void Splitter2::UserControl_Resize() {
    if (!BothControlsExist()) return;
    Guarded("UserControl_Resize", [&] {
        // A share of 0.25 on an extent of 600 gives 150. Without a kept proportion the first pane
        // keeps its pixels and the second absorbs the change, as far as the bounds allow.
        if (m_ControlKeepProportion) m_SplitterPosition = RoundEven(double(m_Proportion) * Extent());
        ValidateSplitterPosition();
        ArrangeControls();
        emit AfterResize();
    });
}

void Splitter2::resizeEvent(QResizeEvent*) {
    UserControl_Resize();
}

void Splitter2::showEvent(QShowEvent* event) {
    // Spontaneous show events come from the window system, for example on restoring a minimized
    // window, and need no new setup.
    if (!event->spontaneous()) UserControl_Show();
}

void Splitter2::UserControl_Show() {
    Guarded("UserControl_Show", [&] {
        QList<QWidget*> inside;
        // The drag bar is a child widget as well and would spoil the count of two.
        for (QObject* o : children())
            if (auto* w = qobject_cast<QWidget*>(o); w && w != m_DragBar) inside.append(w);
        if (inside.size() == 2) {
            // Children are adopted in children() order, and only when neither pane has been bound
            // already.
            if (!m_Control[0] && !m_Control[1]) m_Control[0] = inside[0], m_Control[1] = inside[1];
            // Names are read again because objectName() may have been set after the binding.
            for (int i = 0; i < 2; ++i) m_Name[i] = m_Control[i] ? m_Control[i]->objectName() : QString();
            Notify("Control1Name");
            Notify("Control2Name");
        }
        if (m_SplitterPosition == 0 && BothControlsExist()) {
            const double t = m_TwipsPerPixel;
            // Position 0 means not yet set. Half the bar is taken off so that both panes come out
            // equal: width 400 and bar 4 give 198, leaving 198 for the second pane.
            const double half = (IsVertical() ? width() : height()) * t / 2 - m_SplitterSize * t / 2;
            m_SplitterPosition = RoundEven(half / t);
        }
        ValidateSplitterPosition();
        ArrangeControls();
    });
}

// ---- drawing -----------------------------------------------------------------------------------

void Splitter2::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), m_BackColor.isValid() ? m_BackColor : palette().color(QPalette::Window));
    if (!BothControlsExist()) {
        p.drawText(rect().adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, objectName());
        return;
    }
    if (!m_Visible[0] || !m_Visible[1]) return; // one pane fills the control: no bar
    const bool v = IsVertical();
    // The bar's edges come from the panes' real geometry, not from m_SplitterPosition, so during a
    // drag without ControlFullDrag the bar stays drawn between the unmoved panes.
    const int a = v ? m_Control[0]->width() : m_Control[0]->height();
    const int far = v ? m_Control[1]->x() - 1 : m_Control[1]->y() - 1;
    auto line = [&](int at, quint32 colour) {
        p.setPen(qxControls::OleColor::ToQColor(colour));
        if (v)
            p.drawLine(at, 0, at, height());
        else
            p.drawLine(0, at, width(), at);
    };
    if (m_SplitterShowBar) {
        line(a, m_SplitterColorAussen);
        // With 4 pixels from 198, the outer colour falls on 198 and 201 and the inner on 199 and
        // 200. A bar of 1 pixel gets just the first outer line.
        for (int i = 1; i <= m_SplitterSize - 2; ++i) line(a + i, m_SplitterColorInnen);
        if (m_SplitterSize > 1) line(far, m_SplitterColorAussen);
    }
    if (m_SplitterShowGripper) {
        // Nine dots of 2 x 2 pixels, 4 pixels apart, centred along the bar.
        const int s = (v ? height() : width()) / 2 - 18;
        for (int k = 0; k < 9; ++k) {
            const int o = s + 4 * k;
            // x runs across the bar and y along it; for a horizontal bar the two are exchanged
            // when drawing.
            auto seg = [&](int x1, int y1, int x2, int y2, quint32 colour) {
                p.setPen(qxControls::OleColor::ToQColor(colour));
                if (v)
                    p.drawLine(a + x1, o + y1, a + x2, o + y2);
                else
                    p.drawLine(o + y1, a + x1, o + y2, a + x2);
            };
            // Hovering moves the pixel in GripperColor2 from the dot's far corner (2, 1) to the
            // opposite corner (1, 0).
            if (!m_MouseOverBar) {
                seg(1, 0, 1, 1, m_GripperColor1);
                seg(2, 0, 2, 0, m_GripperColor1);
                seg(2, 1, 2, 1, m_GripperColor2);
            } else {
                seg(2, 0, 2, 1, m_GripperColor1);
                seg(1, 1, 1, 1, m_GripperColor1);
                seg(1, 0, 1, 0, m_GripperColor2);
            }
        }
    }
}

// ---- hover and dragging ------------------------------------------------------------------------

void Splitter2::MouseLeave() {
    m_MouseOverBar = false;
    // The saved colour may be invalid, which makes paintEvent use the palette's window colour
    // again.
    m_BackColor = m_SavedBackColor;
    ShowSplitterbar();
}

int Splitter2::DragPosition(const QPointF& globalPos) const {
    // Measured from the press point rather than the last move, so clamped moves do not add up to
    // an offset. Pressed at 500 with position 198, a cursor at 530 gives 228.
    const QPointF d = globalPos - m_DragStartCursor;
    return RoundEven(IsVertical() ? d.x() : d.y()) + m_DragStartPosition;
}

QRect Splitter2::DragBarRect() const {
    return m_DragBar && m_DragBar->isVisible() ? m_DragBar->geometry() : QRect();
}

void Splitter2::ShowDragBar() {
    if (!m_DragBar) m_DragBar = new QRubberBand(QRubberBand::Line, this);
    // At least one pixel, so that the drag line can be seen even for a bar of size 0.
    const int p = m_SplitterPosition, s = std::max(m_SplitterSize, 1);
    m_DragBar->setGeometry(IsVertical() ? QRect(p, 0, s, height()) : QRect(0, p, width(), s));
    m_DragBar->show();
    m_DragBar->raise();
}

void Splitter2::mousePressEvent(QMouseEvent* event) {
    if (!Draggable() || event->button() != Qt::LeftButton) return;
    float x = float(event->position().x() * m_TwipsPerPixel);
    float y = float(event->position().y() * m_TwipsPerPixel);
    bool cancel = false;
    // Raised before any drag state is set, so a cancelled drag leaves nothing to undo. Changes a
    // handler makes to x and y are not used.
    emit BeforeSplit(x, y, cancel);
    if (cancel) return;
    m_Dragging = true;
    m_DragStartCursor = event->globalPosition();
    m_DragStartPosition = m_SplitterPosition;
    if (!m_ControlFullDrag) ShowDragBar();
}

void Splitter2::mouseMoveEvent(QMouseEvent* event) {
    if (!m_Enabled || !BothControlsExist() || !BothControlsVisible()) return;
    if (AnyFixed()) {
        unsetCursor(); // a fixed pane: no sizing cursor, no highlight, no drag
    } else {
        const double x = event->position().x();
        if (IsVertical() && !m_Dragging && x > m_Control[0]->width() + m_SplitterSize) {
            // Beyond the bar's far edge while the mouse is still ours.
            m_BackColor = m_SavedBackColor;
            ShowSplitterbar();
            return;
        }
        setCursor(IsVertical() ? Qt::SizeHorCursor : Qt::SizeVerCursor);
        // The flag lets the colour be saved once per hover; a second pass would save the highlight
        // as the normal colour.
        if (!m_MouseOverBar) {
            m_MouseOverBar = true;
            qxControls::modMouseTrack::StartTracking(this, this);
            m_SavedBackColor = m_BackColor;
            m_BackColor = palette().color(QPalette::Midlight);
            ShowSplitterbar();
        }
    }
    // Plain hovering ends here; the rest moves the bar.
    if (!m_Dragging) return;
    m_SplitterPosition = DragPosition(event->globalPosition());
    ValidateSplitterPosition();
    if (m_ControlFullDrag)
        ArrangeControls();
    else
        ShowDragBar(); // the panes move at the release
}

void Splitter2::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_Enabled || !BothControlsExist() || !BothControlsVisible() || !m_Dragging) return;
    if (m_DragBar) m_DragBar->hide();
    m_SplitterPosition = DragPosition(event->globalPosition());
    ValidateSplitterPosition();
    ArrangeControls();
    // Stores the dragged split as the new share before AfterResize, so handlers read the new value
    // and a later resize with a kept proportion preserves it.
    SetProportion();
    emit AfterResize();
    // Cleared after the signal, so Dragging() is still true inside an AfterResize handler called
    // directly.
    m_Dragging = false;
}
