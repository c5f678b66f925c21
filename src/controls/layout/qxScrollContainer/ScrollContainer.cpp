// The scroll container control: placing the bars, their ranges and steps, the page, the wheel.
#include "controls/layout/qxScrollContainer/ScrollContainer.h"

#include "controls/common/DPI.h"
#include "controls/common/OleColor.h"
#include "controls/common/frmAbout.h"

#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <cmath>

namespace {

// At 15 twips per pixel this is 20 pixels.
constexpr int kMinTwips = 300;

// Nearest whole number, a half to the even neighbour.
qint32 RoundEven(double v) {
    return static_cast<qint32>(std::nearbyint(v));
}

} // namespace

ScrollContainer::ScrollContainer(QWidget* parent) : QWidget(parent) {
    m_Tpp = qxControls::DPI::LogicalTwipsPerPixel();
    // Lengths are divided by this factor in Place, PositionPicture and resizeEvent, so it must not
    // be zero.
    if (m_Tpp <= 0) m_Tpp = 15;
    // Bars, corner and page are all children of this inner widget, which clips them to the area
    // inside the border and owns them through Qt's parent relation.
    m_Inner = new QWidget(this);
    m_Inner->setObjectName("Surface");
    m_Inner->setAutoFillBackground(true);
    m_VScroll = new QScrollBar(Qt::Vertical, m_Inner);
    m_VScroll->setObjectName("VScroll");
    m_HScroll = new QScrollBar(Qt::Horizontal, m_Inner);
    m_HScroll->setObjectName("HScroll");
    m_Corner = new QWidget(m_Inner);
    m_Corner->setObjectName("Corner");
    m_Corner->setAutoFillBackground(true);
    m_Corner->setBackgroundRole(QPalette::Button);
    for (QScrollBar* bar : {m_VScroll, m_HScroll}) {
        bar->setRange(0, 0);
        bar->setFocusPolicy(Qt::NoFocus); // no bar keeps the focus (or shows a caret)
        bar->installEventFilter(this);
        // Any change of value moves the page, whether it comes from dragging, from the wheel or
        // from a range that shrinks during the layout.
        connect(bar, &QScrollBar::valueChanged, this, [this] { PositionPicture(); });
    }
    SetBackColor(m_BackColor);
}

void ScrollContainer::About() {
    qxControls::frmAbout::ShowAbout({"qxScrollContainer", QXSCROLLCONTAINER_VERSION_MAJOR,
                                     QXSCROLLCONTAINER_VERSION_MINOR, QXSCROLLCONTAINER_VERSION_REVISION},
                                    this);
}

// ---- properties --------------------------------------------------------------------------------

void ScrollContainer::SetEnabled(bool v) {
    setEnabled(v);
    Notify("Enabled");
}

// Any value other than Flat becomes a3D. The colour is set again on the way, so the host is told
// of BackColor before Appearance.
void ScrollContainer::SetAppearance(int v) {
    m_Appearance = v == Flat ? Flat : a3D;
    SetBackColor(m_BackColor);
    Notify("Appearance");
}

void ScrollContainer::SetBackColor(quint32 v) {
    m_BackColor = v;
    QPalette pal = m_Inner->palette();
    pal.setColor(QPalette::Window, qxControls::OleColor::ToQColor(v));
    m_Inner->setPalette(pal);
    m_Inner->setAutoFillBackground(m_BackStyle == Opaque);
    update();
    Notify("BackColor");
}

void ScrollContainer::SetBackStyle(int v) {
    m_BackStyle = v == Transparent ? Transparent : Opaque;
    m_Inner->setAutoFillBackground(m_BackStyle == Opaque);
    update();
    Notify("BackStyle");
}

void ScrollContainer::SetBorderStyle(int v) {
    m_BorderStyle = v == None ? None : FixedSingle;
    LayoutScrollBars();
    Notify("BorderStyle");
}

bool ScrollContainer::ScrollBarHorizontalVisible() const {
    // isHidden() tells the bar's own state, while isVisible() would be false until the whole
    // window is shown. The layout depends on this, as it also runs before that.
    return !m_HScroll->isHidden();
}

bool ScrollContainer::ScrollBarVerticalVisible() const {
    return !m_VScroll->isHidden();
}

void ScrollContainer::SetHwnd(qint32 v) {
    m_hwnd = v;
    Notify("hWnd");
}

void ScrollContainer::SetControledPictureBox(QWidget* page) {
    if (m_Picture && m_Picture != page) {
        // The same page given again stays visible (a control-array member counts as another).
        const bool same = page && page->objectName() == m_Picture->objectName() && !page->property("Index").isValid();
        // The former page is only hidden; it remains a child of the inner widget and is not
        // deleted.
        if (!same) m_Picture->setVisible(false);
    }
    m_Picture = page;
    if (page) {
        // setParent() hides a widget, so the page is made visible afterwards. It then goes below
        // its siblings, so that bars and corner cover it.
        if (page->parentWidget() != m_Inner) page->setParent(m_Inner);
        page->setVisible(true);
        page->lower();
    }
    // A new page starts at its top left corner. The layout must follow, because the ranges still
    // belong to the former page.
    m_VScroll->setValue(0);
    m_HScroll->setValue(0);
    LayoutScrollBars();
}

// ---- layout ------------------------------------------------------------------------------------

void ScrollContainer::Place(QWidget* w, const Box& b) {
    // Takes twips and sets pixels: a bar 255 wide becomes 17 pixels at 15 twips per pixel.
    // Position and size are rounded separately.
    w->setGeometry(RoundEven(double(b.Left) / m_Tpp), RoundEven(double(b.Top) / m_Tpp),
                   RoundEven(double(b.Width) / m_Tpp), RoundEven(double(b.Height) / m_Tpp));
}

// Whether a bar of the mode shows: always, never, or while the page does not fit (needed); an
// unknown mode leaves it as it is (shown).
bool ScrollContainer::BarShown(int mode, bool shown, bool needed) {
    switch (mode) {
    case AlwaysTopOrLeft:
    case AlwaysBottomOrRight:
        return true;
    case AutomaticTopOrLeft:
    case AutomaticBottomOrRight:
        return needed;
    case Never:
        return false;
    default:
        return shown;
    }
}

// A bar of the mode at the start (0) or the end of its side; an unknown mode leaves it in place.
void ScrollContainer::PlaceBar(int mode, qint32& position, qint32 end) {
    if (mode == AlwaysTopOrLeft || mode == AutomaticTopOrLeft) position = 0;
    if (mode == AlwaysBottomOrRight || mode == AutomaticBottomOrRight) position = end;
}

// Works in twips throughout; Place and PositionPicture convert to pixels. It reads the page's size
// only when it runs, so a page resized later needs another call.
void ScrollContainer::LayoutScrollBars() {
    // 1. The page's size; 32-bit, so a page of any height is scrolled to its end.
    m_PictureWidth = m_Picture ? qint32(m_Picture->width() * m_Tpp) : 0;
    m_PictureHeight = m_Picture ? qint32(m_Picture->height() * m_Tpp) : 0;
    // 2. The area inside the border.
    const int b = BorderPixels();
    // A border of 2 pixels puts the inner widget at 1,1 and makes it 2 smaller each way. The
    // maximum with 0 keeps a tiny control from giving a negative size.
    m_Inner->setGeometry((b + 1) / 2, (b + 1) / 2, std::max(width() - b, 0), std::max(height() - b, 0));
    const qint32 W = qint32((width() - b) * m_Tpp);
    const qint32 H = qint32((height() - b) * m_Tpp);
    // 3. The bars' thickness.
    const int t = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_HScroll);
    if (t > 0) m_H.Height = m_V.Width = qint32(t * m_Tpp);
    // 4. The vertical bar (tested with the horizontal bar of the previous layout).
    const qint32 hBefore = ScrollBarHorizontalVisible() ? m_H.Height : 0;
    // Each bar takes room from the other, so one has to be decided first; the horizontal bar below
    // then uses this new result. The test is strict: a page exactly as high as the area needs no
    // bar.
    const bool vVisible =
        BarShown(m_ScrollBarVerticle, ScrollBarVerticalVisible(), H - hBefore < m_PictureHeight);
    PlaceBar(m_ScrollBarVerticle, m_V.Left, W - m_V.Width);
    // 5. The horizontal bar.
    const bool hVisible = BarShown(m_ScrollBarHorizontal, ScrollBarHorizontalVisible(),
                                   W - (vVisible ? m_V.Width : 0) < m_PictureWidth);
    PlaceBar(m_ScrollBarHorizontal, m_H.Top, H - m_H.Height);
    // 6.-8. Each bar leaves room for the other.
    m_H.Left = vVisible && m_V.Left == 0 ? m_V.Width : 0;
    // With W 3000 and a vertical bar of 255 the horizontal bar is 2745 long, starting at 255 if
    // the vertical one is on the left and at 0 otherwise.
    m_H.Width = W - (vVisible ? m_V.Width : 0);
    m_V.Top = hVisible && m_H.Top == 0 ? m_H.Height : 0;
    m_V.Height = H - (hVisible ? m_H.Height : 0);
    // Shown or hidden only now, because the tests above read the bars' previous state.
    m_VScroll->setVisible(vVisible);
    m_HScroll->setVisible(hVisible);
    Place(m_VScroll, m_V);
    Place(m_HScroll, m_H);
    // 9. The corner where the bars meet.
    Place(m_Corner, {m_V.Left, m_H.Top, m_H.Height, m_H.Height});
    m_Corner->setVisible(vVisible && hVisible);
    m_Corner->raise();
    m_HScroll->raise();
    m_VScroll->raise();
    // 10. Ranges.
    const qint32 vw = vVisible ? m_V.Width : 0, hh = hVisible ? m_H.Height : 0;
    // Bar values are twips. For a page of 6000 in W 3000 with a vertical bar of 255 the maximum is
    // 255 + 3000 + 15 = 3270, which scrolls one pixel past the page's edge. When the page fits,
    // the maximum 0 also brings the value back to 0.
    m_HScroll->setMaximum(W - vw >= m_PictureWidth ? 0 : vw + (m_PictureWidth - W) + qint32(m_Tpp));
    m_VScroll->setMaximum(H - hh >= m_PictureHeight ? 0 : hh + (m_PictureHeight - H) + qint32(m_Tpp));
    // 11. Steps.
    m_HScroll->setPageStep(RoundEven(m_PictureWidth * 0.75 + 1));
    // Steps follow the page's size and not the visible part: a page 6000 wide moves by 301 a step
    // and 4501 a page. The added 1 keeps a step above 0 when there is no page.
    m_HScroll->setSingleStep(RoundEven(m_PictureWidth * 0.05 + 1));
    m_VScroll->setPageStep(RoundEven(m_PictureHeight * 0.75 + 1));
    m_VScroll->setSingleStep(RoundEven(m_PictureHeight * 0.05 + 1));
    // 12.
    PositionPicture();
}

// Runs on each change of a bar's value, also halfway through a layout; the call at the end of
// LayoutScrollBars then sets the final place, even if no value changed.
void ScrollContainer::PositionPicture() {
    if (!m_Picture) return;
    const bool hVisible = ScrollBarHorizontalVisible(), vVisible = ScrollBarVerticalVisible();
    // A bar at the top pushes the page down by its height. With a bar of 255 and a value of 600
    // the top is -345 twips, or -23 pixels.
    const qint32 top = (hVisible && m_H.Top == 0 ? m_H.Height : 0) - m_VScroll->value();
    qint32 left;
    if (m_RightToLeft && !hVisible)
        left = qint32(width() * m_Tpp) - m_PictureWidth; // right edge at the control's outer width
    else
        left = (vVisible && m_V.Left == 0 ? m_V.Width : 0) - m_HScroll->value();
    m_Picture->move(RoundEven(double(left) / m_Tpp), RoundEven(double(top) / m_Tpp));
}

void ScrollContainer::resizeEvent(QResizeEvent*) {
    // Rounded up, so the control does not end below the minimum.
    const int minimum = int(std::ceil(double(kMinTwips) / m_Tpp));
    if (height() < minimum) {
        // If both sides are too small, the call this causes corrects the width in turn. Returning
        // here leaves the layout and the signal to the innermost call.
        resize(width(), minimum); // comes back here
        return;
    }
    if (width() < minimum) {
        resize(minimum, height());
        return;
    }
    LayoutScrollBars();
    // Sent after the layout, so a receiver finds bars and page already in place.
    emit Resize();
}

void ScrollContainer::showEvent(QShowEvent*) {
    // Takes in a page whose size changed while the control was hidden.
    LayoutScrollBars();
}

void ScrollContainer::paintEvent(QPaintEvent*) {
    if (m_BorderStyle == None) return;
    QPainter p(this);
    const QRect r = rect();
    if (m_Appearance == Flat) {
        p.setPen(palette().color(QPalette::WindowText));
        // drawRect() strokes one pixel beyond the given width and height, so without the
        // adjustment the right and bottom lines would fall outside the control.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        return;
    }
    // Sunken: dark above and left, light below and right.
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(palette().color(QPalette::Shadow));
    p.drawLine(r.left() + 1, r.top() + 1, r.right() - 1, r.top() + 1);
    p.drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom() - 1);
    p.setPen(palette().color(QPalette::Light));
    // The light lines come last and so take the bottom left and top right corners, which the dark
    // lines had also covered.
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

// ---- the wheel ---------------------------------------------------------------------------------

void ScrollContainer::Wheel(bool forward) {
    // The vertical bar goes first; the wheel scrolls sideways only while that bar is hidden. With
    // neither shown nothing moves.
    QScrollBar* bar = ScrollBarVerticalVisible() ? m_VScroll : ScrollBarHorizontalVisible() ? m_HScroll : nullptr;
    if (!bar) return;
    if (forward)
        bar->setValue(std::min(bar->value() + bar->singleStep(), bar->maximum()));
    else
        bar->setValue(std::max(bar->value() - bar->singleStep(), bar->minimum()));
}

void ScrollContainer::wheelEvent(QWheelEvent* event) {
    const QPoint d = event->angleDelta();
    // Only the direction counts: a delta of 120 and one of 240 both move a single step. The
    // sideways delta is used when there is no vertical one.
    const int delta = d.y() != 0 ? d.y() : d.x();
    if (delta == 0) return;
    Wheel(delta < 0); // turned towards the user: forward
    // Accepted even when no bar could move, so the event does not travel on to the parent widget.
    event->accept();
}

bool ScrollContainer::eventFilter(QObject* watched, QEvent* event) {
    // Over a bar the wheel acts as it does over the rest of the control. Left to itself, a
    // QScrollBar would handle the event on its own, and the horizontal one would scroll sideways
    // although the vertical bar goes first here. Returning true keeps the event from the bar.
    if (event->type() == QEvent::Wheel && (watched == m_VScroll || watched == m_HScroll)) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
