// The frame control's drawing: the six styles, the presets and the colour routines.
#include "controls/layout/qxFrame/qxFrame.h"

#include "controls/common/OleColor.h"
#include "controls/common/Fehlerbox.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPalette>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace {

// The nearest integer, a half going to the even neighbour.
long Rnd(double v) {
    return std::lrint(v);
}

short ToShort(long v) {
    // A value outside the 16-bit range throws instead of wrapping round. The callers run inside
    // PaintFrame's try block, so the paint ends there and the error box names the step reached.
    if (v < std::numeric_limits<short>::min() || v > std::numeric_limits<short>::max())
        throw std::overflow_error("Overflow");
    return static_cast<short>(v);
}

// System colour indexes used by the drawing.
constexpr quint32 kSys = 0x80000000u;
constexpr quint32 kGrayText = kSys | 17, k3DDkShadow = kSys | 21, k3DLight = kSys | 22;

} // namespace

quint32 qxFrame::TranslateColor(quint32 c) {
    return qxControls::OleColor::TranslateColor(c);
}

QColor qxFrame::ToQColor(quint32 c) {
    return qxControls::OleColor::ToQColor(c);
}

void qxFrame::InitDisabledColors() {
    // PaintFrame picks these two while the frame is disabled. k3DLight is resolved here and not at
    // each paint, so a changed palette shows only after this has run again.
    m_Paint.DisabledFrameColor = TranslateColor(14999516);
    m_Paint.DisabledTextBoxColor = TranslateColor(k3DLight);
}

// Any alignment other than 0 and 1 counts as centred, as in CaptionLeft. PaintFrame tests only
// bits 2 and 1 of the result, so this must run whenever m_Alignment changes; otherwise the text is
// aligned one way and its rectangle placed another.
void qxFrame::SetCaptionFormat() {
    // No prefix 2048 + single line 32 + vertical centre 4, plus right 2 or centre 1.
    m_Paint.TextFormat = m_Alignment == 0 ? 2084 : m_Alignment == 1 ? 2086 : 2085;
}

// Writes the fields directly and not through the setters, so nothing is repainted from here. A
// style without an entry falls out of the loop and keeps the present colours, alignment and
// height.
void qxFrame::ApplyStylePreset() {
    struct Preset {
        int style;
        quint32 text, frame, textBox;
        bool resetHeight;
    };
    static const Preset kPresets[] = {
        {XPDefault, 13579779, 12829635, 16777215, true},
        {OuterWedge, 16777215, 10878976, 10878976, true},
        {header, 0, 12829635, 16777215, true},
        {headerline, 0, 12829635, 16777215, true},
        {oBox, 0, 12829635, 16777215, false},
        {BoxOnly, 0, 12829635, 16777215, false},
    };
    for (const Preset& p : kPresets) {
        if (p.style != m_Style) continue;
        m_TextColor = p.text;
        m_FrameColor = p.frame;
        m_TextBoxColor = p.textBox;
        // oBox needs no reset because PaintFrame works out its height from the caption at each
        // paint; BoxOnly keeps whatever height the previous style left.
        if (p.resetHeight) m_TextBoxHeight = 22;
        m_Alignment = 0;
        // m_ParentBackColor has to be up to date before a preset is applied, since the fill is
        // copied from it here.
        m_FillColor = TranslateColor(m_ParentBackColor);
        SetCaptionFormat();
        return;
    }
}

// Besides drawing, this records fill and line in m_BrushColor and m_PenColor, which
// PaintOuterWedge reads back for its later boxes. The painter's own pen and brush stay changed as
// well.
void qxFrame::DrawBox(QPainter& p, bool rounded, long corner, quint32 fill, quint32 line, const Rect& r,
                      bool hollow) {
    m_BrushColor = fill;
    m_PenColor = line;
    p.setPen(QPen(ToQColor(line), 1));
    p.setBrush(hollow ? QBrush(Qt::NoBrush) : QBrush(ToQColor(fill)));
    // Right and bottom edges excluded, as a rectangle of the drawing surface is.
    const QRect q(int(r.Left), int(r.Top), int(r.Right - r.Left - 1), int(r.Bottom - r.Top - 1));
    // QPainter strokes a rectangle of width n over n + 1 columns, hence the 1 taken off: Left 0
    // and Right 10 cover columns 0 to 9. A negative extent, as in a frame lower than its caption,
    // draws nothing, but the colours are recorded all the same.
    if (q.width() >= 0 && q.height() >= 0) {
        // corner is the diameter of the rounding, so 10 gives radii of 5. Callers that pass 0 get
        // a square box even when rounded is set.
        if (rounded && corner > 0)
            p.drawRoundedRect(q, corner / 2.0, corner / 2.0);
        else
            p.drawRect(q);
    }
    // After a hollow box the painter gets a solid brush again, so that it agrees with
    // m_BrushColor.
    p.setBrush(QBrush(ToQColor(fill)));
}

// A horizontal line from 0 to 100 fills columns 0 to 99. A slanted line, such as the tab's right
// edge in PaintOuterWedge, is not shortened. The caller's pen is restored on each way out and
// m_PenColor is not touched.
void qxFrame::DrawLine(QPainter& p, long x1, long y1, long x2, long y2, quint32 colour) {
    const QPen keep = p.pen();
    p.setPen(QPen(ToQColor(colour), 1));
    // The end point is not drawn.
    if (y1 == y2 && x1 != x2)
        x2 += x2 > x1 ? -1 : 1;
    else if (x1 == x2 && y1 != y2)
        y2 += y2 > y1 ? -1 : 1;
    else if (x1 == x2 && y1 == y2) {
        // Without its end point a line of no length has no pixels left, whereas drawLine would
        // still set one.
        p.setPen(keep);
        return;
    }
    p.drawLine(int(x1), int(y1), int(x2), int(y2));
    p.setPen(keep);
}

// Redraws the whole surface. The order matters: the sizes give the caption's centre line, the
// style's method draws and sets CaptionRect, the check box then shifts that rectangle, and only
// after this are the help button and the text placed. The variable line holds the step reached,
// for the error box.
void qxFrame::PaintFrame() {
    int line = 10;
    try {
        // A picture of size 0 is null in Qt and cannot be painted on, so an empty frame still gets
        // one pixel.
        if (m_Surface.isNull() || m_Surface.size() != size())
            m_Surface = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        PaintState& ps = m_Paint;
        const long sw = m_Surface.width(), sh = m_Surface.height();
        ps.LeftMargin = 8;
        ps.Spacing = 2;
        // BoxOnly, and the other styles without a caption, do not set the rectangle; the one from
        // the last paint would otherwise remain.
        ps.CaptionRect = {};
        line = 20;
        const long boxHeight = m_chk->height();
        // Sizes are rounded up to even numbers so that their halves are whole: a box 13 high
        // counts as 14. A hidden box counts as 0, which lets the formulas below do without a
        // further test.
        ps.CheckBoxSize = m_ShowCheckbox ? ToShort(boxHeight % 2 ? boxHeight + 1 : boxHeight) : 0;
        line = 30;
        const long hh = m_ShowHelpButton ? Rnd(m_cmdHelp->height()) : 0;
        line = 40;
        clearMask();
        QPainter p(&m_Surface);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setFont(m_Font);
        line = 50;
        // Source mode replaces pixels together with their alpha, so nothing of the previous
        // picture remains, including pixels the mask step had made transparent.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(m_Surface.rect(), ToQColor(m_SurfaceBackColor));
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        line = 60;
        if (!m_Caption.isEmpty()) {
            // Measured for the surface itself, so the widths match the text drawn on it below.
            const QFontMetrics fm(m_Font, &m_Surface);
            ps.CaptionWidth = fm.horizontalAdvance(m_Caption);
            ps.CaptionHeight = fm.height() % 2 ? fm.height() + 1 : fm.height();
        } else {
            ps.CaptionWidth = ps.CaptionHeight = 0;
        }
        const long h = ps.CaptionHeight;
        line = 70;
        // A caption 16 high gives a band of 27, and 27 / 2 = 13.5 becomes the centre 14. PaintOBox
        // relies on this value, so it is set before the style is drawn.
        if (m_Style == oBox) m_TextBoxHeight = h + 11;
        line = 80;
        ps.CaptionCenterY = m_Caption.isEmpty() ? 0 : Rnd(h / 2.0);
        if (m_Style == oBox) {
            ps.CaptionCenterY = Rnd(m_TextBoxHeight / 2.0);
        } else {
            // The tallest of caption, check box and help button decides the centre. With a caption
            // of 16, a box of 14 and a button of 22 the centre starts at 8, the box leaves it
            // there and the button moves it to 11.
            if (h < ps.CheckBoxSize) ps.CaptionCenterY = Rnd(ps.CheckBoxSize / 2.0);
            if (ps.CheckBoxSize < hh && h < hh) ps.CaptionCenterY = Rnd(hh / 2.0);
        }
        line = 90;
        const long bw = m_chk->width();
        long boxLeft;
        // Right alignment leaves 0.6 of the box's width free at the edge: a box 14 wide in a frame
        // of 200 goes to 200 - 22.4, rounded to 178.
        if (m_Alignment == 1)
            boxLeft = Rnd(sw - 1.6 * bw);
        else
            boxLeft = (m_Style == headerline || m_Style == oBox) ? 0 : 10;
        line = 100;
        m_chk->move(int(boxLeft), int(Rnd(ps.CaptionCenterY - ps.CheckBoxSize / 2.0 + 1)));
        line = 110;
        if (m_ShowCheckbox) m_chk->setEnabled(m_Enabled);
        line = 120;
        if (m_HelpButtonAlwaysEnabled) {
            m_cmdHelp->setEnabled(true);
        } else {
            m_cmdHelp->setEnabled(m_Enabled);
            // The picture follows isEnabled() and not m_Enabled, because Qt reports a child of a
            // disabled parent as disabled whatever was set on it.
            if (m_ShowHelpButton) m_cmdHelp->setPixmap(HelpPicture(m_cmdHelp->isEnabled()));
        }
        line = 130;
        // The style methods read these Current values, so they are settled first. Only frame and
        // text box have a disabled colour; the fill stays the same.
        ps.CurrentFrameColor = m_Enabled ? m_FrameColor : ps.DisabledFrameColor;
        ps.CurrentTextBoxColor = m_Enabled ? m_TextBoxColor : ps.DisabledTextBoxColor;
        ps.CurrentFillColor = m_UseParentFillcolor ? TranslateColor(m_ParentBackColor) : m_FillColor;
        line = 140;
        // The drawing of each style; another style draws no frame.
        using Zeichnung = void (qxFrame::*)(QPainter&, long, long);
        static const std::pair<int, Zeichnung> kZeichnungen[] = {
            {XPDefault, &qxFrame::PaintXPDefault}, {OuterWedge, &qxFrame::PaintOuterWedge},
            {header, &qxFrame::PaintHeader},       {headerline, &qxFrame::PaintHeaderline},
            {oBox, &qxFrame::PaintOBox},           {BoxOnly, &qxFrame::PaintBoxOnly},
        };
        for (const auto& [style, zeichnung] : kZeichnungen)
            if (style == m_Style) (this->*zeichnung)(p, sw, sh);
        if ((m_Style == XPDefault || m_Style == headerline) && h < ps.CheckBoxSize && h < hh)
            ps.CaptionRect.Top = 1;
        line = 150;
        Rect& cr = ps.CaptionRect;
        if (!m_Picture.isNull() && m_Style != XPDefault) {
            const long i = m_IconSize + ps.Spacing;
            const bool centred = m_Alignment != 0 && m_Alignment != 1;
            if (m_IconAlignment == vbLeftAligment) {
                cr.Left += i;
                if (centred) cr.Right -= i;
            } else if (m_IconAlignment == vbRightAligment) {
                cr.Right -= i;
                if (centred) cr.Left += i;
            }
        }
        line = 160;
        if (m_ShowCheckbox) {
            const double c = ps.CheckBoxSize;
            // For left and right alignment both edges move by 1.2 box widths, so the rectangle
            // keeps its width: with a box of 14, a left edge at 10 goes to 26.8, rounded to 27.
            if (m_Alignment == 0) {
                cr.Left = Rnd(cr.Left + 1.2 * c);
                cr.Right = Rnd(cr.Right + 1.2 * c);
            } else if (m_Alignment == 1) {
                cr.Left = Rnd(cr.Left - 1.2 * c);
                cr.Right = Rnd(cr.Right - 1.2 * c);
            } else {
                cr.Left = Rnd(cr.Left + c);
                cr.Right = Rnd(cr.Right - c);
            }
        }
        line = 170;
        const long hbw = m_cmdHelp->width();
        long helpLeft;
        // In headerline the button follows the caption at a distance of its own width, so the
        // shifts above must be finished. In the other styles it sits at the side away from the
        // caption: 20 wide in a frame of 200, it goes to 168.
        if (m_Style == headerline)
            helpLeft = cr.Right + hbw;
        else if (m_Alignment == 1)
            helpLeft = Rnd(0.6 * hbw);
        else
            helpLeft = Rnd(sw - 1.6 * hbw);
        m_cmdHelp->move(int(helpLeft), int(Rnd(ps.CaptionCenterY - hh / 2.0)));
        line = 180;
        if (!m_Caption.isEmpty()) {
            p.setPen(ToQColor(m_Enabled ? m_TextColor : TranslateColor(kGrayText)));
            const QRect r(int(cr.Left), int(cr.Top), int(cr.Right - cr.Left), int(cr.Bottom - cr.Top));
            Qt::Alignment a = Qt::AlignLeft;
            if (ps.TextFormat & 2)
                a = Qt::AlignRight;
            else if (ps.TextFormat & 1)
                a = Qt::AlignHCenter;
            // BoxOnly ends here even with a caption, since its rectangle has height 0. Text wider
            // than the rectangle is cut off by the clip.
            if (r.width() > 0 && r.height() > 0) {
                p.save();
                p.setClipRect(r);
                p.drawText(r, int(a | Qt::AlignVCenter | Qt::TextSingleLine), m_Caption);
                p.restore();
            }
        }
        // The painter must be finished before the pixels are changed directly below.
        p.end();
        if (m_Transparent) {
            // What carries the mask colour lets the container show through.
            const QRgb mask = ToQColor(m_MaskColor).rgb() & 0xFFFFFF;
            // ToQColor has turned the OLE order into the image's, so 0x0000FF, red as an OLE
            // colour, is compared as 0xFF0000. The match is exact and covers the whole surface, so
            // text or fill in the mask colour turns transparent too.
            for (int y = 0; y < m_Surface.height(); ++y) {
                auto* row = reinterpret_cast<QRgb*>(m_Surface.scanLine(y));
                for (int x = 0; x < m_Surface.width(); ++x)
                    if ((row[x] & 0xFFFFFF) == mask) row[x] = 0;
            }
        }
        update();
    } catch (const std::exception& e) {
        // Shows what was drawn up to the failure; the mask step has then usually not run.
        update();
        qxControls::modMain::ShowErrorBox("PaintFrame", "qxFrame", line, qxControls::ControlError::From(e),
                                          {}, false);
    }
}

// The frame's top edge runs through the middle of the caption line. The box comes first, then a
// line in the fill colour opens the gap for the caption. With x 8, a width of 50 and a box of 14
// the gap runs from 8 to 78.8, rounded to 79.
void qxFrame::PaintXPDefault(QPainter& p, long sw, long sh) {
    PaintState& ps = m_Paint;
    const long w = ps.CaptionWidth, h = ps.CaptionHeight;
    if (m_ShowFrame)
        DrawBox(p, m_RoundedCorner, 10, ps.CurrentFillColor, ps.CurrentFrameColor,
                {0, ps.CaptionCenterY, sw - 1, sh - 1}, false);
    if (m_Caption.isEmpty()) return;
    const long x = CaptionLeft(sw, ps.LeftMargin);
    DrawLine(p, x, ps.CaptionCenterY, Rnd(x + w + 2 * ps.Spacing + 1.2 * ps.CheckBoxSize), ps.CaptionCenterY,
             ps.CurrentFillColor);
    ps.CaptionRect = {x + ps.Spacing, 0, x + w + ps.Spacing, h};
}

void qxFrame::PaintOuterWedge(QPainter& p, long sw, long sh) {
    PaintState& ps = m_Paint;
    const long w = ps.CaptionWidth, h = ps.CaptionHeight;
    const long c = m_RoundedCorner ? 10 : 0;
    short tw = ToShort(std::max(w + 20, 100L));
    const short th = ToShort(h + 5);
    const Rect R{0, 0, sw - 1, sh - 1};
    // Keeps the foot of the slanted edge clear of the right margin. With sw 100 and th 21, a tab
    // of 100 would reach 110.5 where the limit is 91; it becomes 79.5, rounded to 80, and ends at
    // 90.5.
    if (R.Left + tw + th / 2.0 >= R.Right - ps.LeftMargin)
        tw = ToShort(Rnd(R.Right - th / 2.0 - R.Left - ps.LeftMargin - 1));
    const QPoint P0(int(R.Left + 6), int(R.Top)), P1(int(R.Left + 6), int(R.Top + th)),
        P2(int(Rnd(R.Left + tw + th / 2.0)), int(R.Top + th)), P3(int(R.Left + tw), int(R.Top));
    // The tab.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(ToQColor(ps.CurrentTextBoxColor));
    const QPoint poly[] = {P0, P1, P2, P3};
    p.drawPolygon(poly, 4, Qt::OddEvenFill);
    p.restore();
    DrawBox(p, m_RoundedCorner, 10, ps.CurrentTextBoxColor, ps.CurrentFrameColor,
            {0, 0, Rnd(0.9 * tw), Rnd(1.3 * th)}, false);
    // Paints over the right edge of the box before it, where the tab runs on into its slanted end.
    // For tw 100 that box ends at 90 and this patch spans 85 to 93.
    DrawBox(p, m_RoundedCorner, 0, ps.CurrentTextBoxColor, ps.CurrentTextBoxColor,
            {Rnd(0.9 * tw - 5), 1, Rnd(0.9 * tw + 3), Rnd(1.3 * th)}, false);
    // This hollow box also leaves the fill colour in m_BrushColor, and the body below is filled
    // with it. Without the call the body would take the tab's colour. The pen is set back to the
    // frame colour right after.
    DrawBox(p, m_RoundedCorner, 10, ps.CurrentFillColor, ps.CurrentFillColor, {-1, -1, sw - 1, sh - 1}, true);
    m_PenColor = ps.CurrentFrameColor;
    DrawLine(p, P0.x(), P0.y(), P3.x(), P3.y(), m_PenColor);
    DrawLine(p, P3.x(), P3.y(), P2.x(), P2.y(), m_PenColor);
    // The body, with the surface's pen and fill; its top left corner stays square.
    DrawBox(p, c > 0, c, m_BrushColor, m_PenColor, {R.Left, R.Top + th, R.Right, R.Bottom}, false);
    // Lays a square corner over the rounded one. The next box starts one pixel further in and
    // paints over this one's right and bottom edges, so only the left and top lines stay.
    DrawBox(p, false, 0, m_BrushColor, m_PenColor, {R.Left, R.Top + th, R.Left + 10, R.Top + th + 10}, false);
    DrawBox(p, false, 0, m_BrushColor, ps.CurrentFillColor,
            {R.Left + 1, R.Top + th + 1, R.Left + 10, R.Top + th + 10}, false);
    // The rectangle spans the tab whatever the alignment is; the text is aligned inside it by
    // TextFormat.
    ps.CaptionRect = {Rnd(P0.x() + ps.LeftMargin / 2.0), P0.y(), P0.x() + tw, P0.y() + th + 2};
}

void qxFrame::PaintHeader(QPainter& p, long sw, long sh) {
    PaintState& ps = m_Paint;
    const long w = ps.CaptionWidth, h = ps.CaptionHeight;
    const quint32 lineColour = TranslateColor(m_Enabled ? k3DDkShadow : kGrayText);
    DrawLine(p, 0, ps.CaptionCenterY, sw, ps.CaptionCenterY, lineColour);
    DrawLine(p, 0, ps.CaptionCenterY + 1, sw, ps.CaptionCenterY + 1, 16777215);
    DrawBox(p, m_RoundedCorner, 0, m_BackColor, m_BackColor, {0, 0, sw - 1, h + 6}, false);
    DrawBox(p, false, 0, m_BackColor, ps.CurrentFrameColor, {0, h + 7, sw - 1, sh - 1}, false);
    if (m_Caption.isEmpty()) return;
    long x;
    if (m_Alignment == 0)
        x = ps.LeftMargin;
    else if (m_Alignment == 1)
        x = sw - w - ps.Spacing;
    else
        x = Rnd((sw - w) / 2.0);
    ps.CaptionRect = {Rnd(x + ps.Spacing / 2.0), 2, Rnd(x + w + ps.Spacing / 2.0), h + 3};
}

// Where the caption starts in a frame `sw` pixels wide, by the caption's alignment; `links` when
// it is aligned left.
long qxFrame::CaptionLeft(long sw, long links) const {
    // With sw 200 and a caption of 50, right alignment starts at 139 and centring at 74.5, rounded
    // to 74. CaptionWidth must already be that of the current paint.
    const long w = m_Paint.CaptionWidth;
    if (m_Alignment == 0) return links;
    if (m_Alignment == 1) return sw - w - m_Paint.LeftMargin - m_Paint.Spacing - 1;
    return Rnd((sw - 1 - w) / 2.0);
}

// Sets only the caption's rectangle; PaintFrame places this style's help button from its right
// edge.
void qxFrame::PaintHeaderline(QPainter&, long sw, long) {
    PaintState& ps = m_Paint;
    const long w = ps.CaptionWidth, h = ps.CaptionHeight;
    if (m_Caption.isEmpty()) return;
    const long x = CaptionLeft(sw, 0);
    ps.CaptionRect = {x, 0, x + w, h};
}

void qxFrame::PaintOBox(QPainter& p, long sw, long) {
    PaintState& ps = m_Paint;
    const long w = ps.CaptionWidth, h = ps.CaptionHeight;
    DrawLine(p, 0, m_TextBoxHeight + 1, sw, m_TextBoxHeight + 1, ps.CurrentFillColor);
    DrawLine(p, 0, m_TextBoxHeight + 2, sw, m_TextBoxHeight + 2, ps.CurrentFillColor);
    if (m_Caption.isEmpty()) return;
    const long x = CaptionLeft(sw, 0);
    // The band is 11 higher than the caption, so the text starts at 5.5, rounded to 6.
    const long y = Rnd((m_TextBoxHeight - h) / 2.0);
    ps.CaptionRect = {x, y, x + w, y + h};
}

void qxFrame::PaintBoxOnly(QPainter& p, long sw, long sh) {
    PaintState& ps = m_Paint;
    DrawBox(p, m_RoundedCorner, 10, ps.CurrentFillColor, ps.CurrentFrameColor, {0, 0, sw - 1, sh - 1}, false);
}
