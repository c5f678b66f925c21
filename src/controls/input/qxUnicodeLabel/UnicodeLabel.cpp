// The Unicode label: properties, sizing to the caption, drawing and the mouse events.
#include "controls/input/qxUnicodeLabel/UnicodeLabel.h"

#include "controls/common/DPI.h"
#include "controls/common/MousePointer.h"
#include "controls/common/OleColor.h"
#include "controls/common/frmAbout.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <cmath>

using qxControls::OleColor::ToQColor;

namespace {
constexpr quint32 kGrayText = 0x80000011u;
}

UnicodeLabel::UnicodeLabel(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    ApplyBackStyle();
}

void UnicodeLabel::About() {
    qxControls::frmAbout::ShowAbout(
        {"Unicode Label", QXUNICODELABEL_VERSION_MAJOR, QXUNICODELABEL_VERSION_MINOR, QXUNICODELABEL_VERSION_REVISION},
        this);
}

long UnicodeLabel::RealTwips(long physicalWidth, long logicalWidth, long logicalTwipsPerPixel) {
    if (physicalWidth == logicalWidth) return logicalTwipsPerPixel;
    return qxControls::DPI::CorrectedTwipsPerPixel(physicalWidth, logicalWidth);
}

long UnicodeLabel::GetRealTwips() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const long logical = screen ? screen->geometry().width() : 1;
    const long physical = screen ? std::lrint(logical * screen->devicePixelRatio()) : 1;
    return RealTwips(physical, logical, qxControls::DPI::LogicalTwipsPerPixel());
}

bool UnicodeLabel::IsWindows8OrLater() {
    return qxControls::DPI::IsScalingWindowsVersion();
}

// ---- properties --------------------------------------------------------------------------------

qulonglong UnicodeLabel::hwnd() const {
    return static_cast<qulonglong>(reinterpret_cast<quintptr>(this));
}

void UnicodeLabel::SetBackStyle(int v) {
    m_BackStyle = v;
    ApplyBackStyle();
    update();
}

void UnicodeLabel::SetEnabled(bool v) {
    if (v == m_Enabled) return;
    m_Enabled = v; // the surface keeps taking the mouse
    update();
}

void UnicodeLabel::SetAlignment(int v) {
    if (v == m_Alignment) return;
    m_Alignment = v;
    FitCaption();
    update();
}

void UnicodeLabel::SetAutoSize(bool v) {
    if (v == m_AutoSize) return;
    m_AutoSize = v;
    FitCaption();
    update();
}

void UnicodeLabel::SetCaption(const QString& v) {
    if (v == m_Caption) return;
    m_Caption = v;
    FitCaption();
    update();
}

void UnicodeLabel::SetFont(const QFont& f) {
    setFont(f);
    FitCaption();
    update();
}

void UnicodeLabel::SetBackColor(quint32 v) {
    if (v == m_BackColor) return;
    m_BackColor = v;
    if (m_BackStyle == Solid) SetSurfaceColor(ToQColor(v));
    update();
}

void UnicodeLabel::SetForeColor(quint32 v) {
    if (v == m_ForeColor) return;
    m_ForeColor = v;
    update();
}

// ---- sizing and drawing ------------------------------------------------------------------------

// With AutoSize the label takes its caption's size; a right-aligned one keeps its right edge.
void UnicodeLabel::FitCaption() {
    updateGeometry();
    if (!m_AutoSize) return;
    const QFontMetrics fm(font());
    const int cw = fm.horizontalAdvance(m_Caption), ch = fm.height();
    const int left = m_Alignment == 1 ? x() + width() - cw : x();
    setGeometry(left, y(), cw, ch);
}

QRect UnicodeLabel::CaptionRect() const {
    const int cw = QFontMetrics(font()).horizontalAdvance(m_Caption);
    int left = 0;
    if (!m_AutoSize && cw < width()) {
        if (m_Alignment == 1) left = width() - cw;
        else if (m_Alignment == 2) left = static_cast<int>(std::nearbyint((width() - cw) / 2.0));
    }
    return QRect(left, 0, width() - left, height());
}

QSize UnicodeLabel::sizeHint() const {
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(m_Caption), fm.height()};
}

void UnicodeLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font());
    p.setPen(ToQColor(m_Enabled ? m_ForeColor : kGrayText));
    // No mnemonic flag: "&" is drawn as a character.
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip |
                      (m_AutoSize ? Qt::TextSingleLine : Qt::TextWordWrap);
    p.drawText(CaptionRect(), flags, m_Caption);
}

void UnicodeLabel::SetSurfaceColor(const QColor& c) {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, c);
    setPalette(pal);
    setAutoFillBackground(true);
}

// Solid shows BackColor; TRANSPARENT copies the container's back colour once (a container that
// has none, such as a plain window, leaves the surface as it is).
void UnicodeLabel::ApplyBackStyle() {
    if (m_BackStyle != TRANSPARENT) {
        SetSurfaceColor(ToQColor(m_BackColor));
        return;
    }
    QWidget* container = parentWidget();
    if (!container || container->metaObject()->indexOfProperty("BackColor") < 0) return;
    bool ok = false;
    const quint32 c = container->property("BackColor").toUInt(&ok);
    if (ok) SetSurfaceColor(ToQColor(c));
}

// ---- mouse -------------------------------------------------------------------------------------

void UnicodeLabel::RaiseMouse(QMouseEvent* event, void (UnicodeLabel::*signal)(short, short, float, float)) {
    const Qt::MouseButtons b = event->type() == QEvent::MouseMove ? event->buttons() : event->button();
    const short button = (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
    const Qt::KeyboardModifiers m = event->modifiers();
    const short shift = (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
    const float twips = static_cast<float>(qxControls::DPI::LogicalTwipsPerPixel());
    emit(this->*signal)(button, shift, static_cast<float>(event->position().x()) * twips,
                        static_cast<float>(event->position().y()) * twips);
}

void UnicodeLabel::mousePressEvent(QMouseEvent* event) {
    m_Pressed = true;
    RaiseMouse(event, &UnicodeLabel::MouseDown);
}

void UnicodeLabel::mouseReleaseEvent(QMouseEvent* event) {
    RaiseMouse(event, &UnicodeLabel::MouseUp);
    if (m_Pressed && rect().contains(event->position().toPoint())) emit Click();
    m_Pressed = false;
}

void UnicodeLabel::mouseMoveEvent(QMouseEvent* event) {
    RaiseMouse(event, &UnicodeLabel::MouseMove);
}

void UnicodeLabel::mouseDoubleClickEvent(QMouseEvent*) {
    emit DblClick();
}
