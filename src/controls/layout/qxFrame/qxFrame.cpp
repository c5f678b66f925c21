// The frame control: properties, contents, check box, help button, focus and mirroring.
#include "controls/layout/qxFrame/qxFrame.h"

#include "controls/common/frmAbout.h"
#include "controls/common/Fehlerbox.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <stdexcept>

namespace {

constexpr int kMinWidth = 47;  // 700 twips
constexpr int kMinHeight = 27; // 400 twips

// The caption's check box: a click toggles between cleared and ticked (also from greyed).
class FrameCheckBox : public QCheckBox {
  public:
    using QCheckBox::QCheckBox;

  protected:
    void nextCheckState() override {
        setCheckState(checkState() == Qt::Unchecked ? Qt::Checked : Qt::Unchecked);
    }
};

QPixmap DrawHelpPicture(bool enabled) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(enabled ? QColor(37, 99, 214) : QColor(160, 160, 160));
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    QFont f("DejaVu Sans");
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, "?");
    return pm;
}

} // namespace

// The same two pictures for every frame of the process, drawn once (a window of several frames
// would otherwise draw them for each), and only once a frame shows its help button: drawing the
// first one loads a font of its own.
QPixmap qxFrame::HelpPicture(bool enabled) {
    const QString key = enabled ? QStringLiteral("qxFrame-help-1") : QStringLiteral("qxFrame-help-0");
    QPixmap pm;
    if (QPixmapCache::find(key, &pm)) return pm;
    pm = DrawHelpPicture(enabled);
    QPixmapCache::insert(key, pm);
    return pm;
}

namespace {

quint32 ToOle(const QColor& c) {
    return static_cast<quint32>(c.red()) | static_cast<quint32>(c.green()) << 8 |
           static_cast<quint32>(c.blue()) << 16;
}

qxControls::LibraryInfo FrameLibrary() {
    return {"qxFrame", QXFRAME_VERSION_MAJOR, QXFRAME_VERSION_MINOR, QXFRAME_VERSION_REVISION};
}

void ShowError(const char* procedure, int statement, const std::exception& e) {
    qxControls::modMain::ShowErrorBox(procedure, "qxFrame", statement, qxControls::ControlError::From(e), {},
                                      false);
}

} // namespace

qxFrame::qxFrame(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setMinimumSize(kMinWidth, kMinHeight);

    m_chk = new FrameCheckBox(this);
    m_chk->setObjectName("chkFrameControl");
    m_chk->setFixedSize(13, 13);
    m_chk->move(130 / 15, 10 / 15);
    m_chk->setFocusPolicy(Qt::StrongFocus);
    m_chk->hide();
    m_chk->installEventFilter(this);
    connect(m_chk, &QCheckBox::stateChanged, this, [this] { emit Click(); });

    m_cmdHelp = new QLabel(this);
    m_cmdHelp->setObjectName("cmdHelp");
    m_cmdHelp->setFixedSize(16, 16);
    m_cmdHelp->setCursor(Qt::PointingHandCursor);
    m_cmdHelp->installEventFilter(this);

    UserControl_Initialize();
    UserControl_InitProperties();
    UserControl_Resize();
}

qxFrame::~qxFrame() = default;

// ---- life cycle --------------------------------------------------------------------------------

void qxFrame::UserControl_Initialize() {
    try {
        m_Font = QFont("Segoe UI");
        m_Font.setPointSizeF(10);
        InitDisabledColors();
    } catch (const std::exception& e) {
        ShowError("UserControl_Initialize", 10, e);
    }
}

void qxFrame::UserControl_InitProperties() {
    int line = 10;
    try {
        m_Caption = objectName();
        m_BackColor = TranslateColor(AmbientBackColor());
        m_BackStyle = 0;
        m_FillColor = m_BackColor;
        m_RoundedCorner = true;
        m_Style = XPDefault;
        m_TextColor = 0;
        m_FrameColor = 0;
        m_TextBoxColor = 16777215;
        m_TextBoxHeight = 22;
        m_DisableAllControls = true;
        line = 20;
        m_chk->setCheckState(Qt::Unchecked);
        m_chk->hide();
        m_chk->setEnabled(false);
        m_cmdHelp->setEnabled(false);
        m_ShowCheckbox = false;
        m_ShowHelpButton = false;
        m_cmdHelp->setVisible(false);
        m_HelpButtonAlwaysEnabled = true;
        m_ShowFrame = true;
        line = 30;
        m_ParentBackColor = GetParentBackColor();
        line = 40;
        ApplyStylePreset();
        SetCaptionFormat();
        line = 50;
        m_ToolTipTextHelp.clear();
        m_RightToLeft = false;
        SetSurfaceBackColor(m_BackColor);
        m_MaskColor = m_SurfaceBackColor;
        m_Transparent = false;
    } catch (const std::exception& e) {
        ShowError("UserControl_InitProperties", line, e);
    }
}

void qxFrame::UserControl_Resize() {
    try {
        if (width() < kMinWidth || height() < kMinHeight) {
            resize(std::max(width(), kMinWidth), std::max(height(), kMinHeight)); // comes back here
            return;
        }
        if (m_Surface.size() != size()) m_Surface = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        PaintFrame();
    } catch (const std::exception& e) {
        ShowError("UserControl_Resize", 10, e);
    }
}

void qxFrame::resizeEvent(QResizeEvent*) {
    UserControl_Resize();
}

void qxFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, m_Surface);
    if (m_FocusRect) {
        const Rect& r = m_Paint.CaptionRect;
        QStyleOptionFocusRect opt;
        opt.initFrom(this);
        opt.rect = QRect(int(r.Left), int(r.Top), int(r.Right - r.Left), int(r.Bottom - r.Top));
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &opt, &p, this);
    }
}

void qxFrame::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ParentChange) {
        // The container that holds the frame changed: take its back colour.
        m_ParentBackColor = GetParentBackColor();
        if (m_UseParentBackcolor) SetSurfaceBackColor(m_ParentBackColor);
        Repaint();
    }
    QWidget::changeEvent(event);
}

// ---- colours of the container ------------------------------------------------------------------

quint32 qxFrame::AmbientBackColor() const {
    const QWidget* p = parentWidget();
    return ToOle(p ? p->palette().color(p->backgroundRole())
                   : QApplication::palette().color(QPalette::Window));
}

quint32 qxFrame::GetParentBackColor() {
    try {
        QWidget* p = parentWidget();
        if (auto* frame = qobject_cast<qxFrame*>(p)) return TranslateColor(frame->m_SurfaceBackColor);
        if (p && p->metaObject()->indexOfProperty("BackColor") >= 0) {
            bool ok = false;
            const quint32 c = p->property("BackColor").toUInt(&ok);
            if (ok) return c;
        }
        return AmbientBackColor();
    } catch (const std::exception& e) {
        ShowError("GetParentBackColor", 10, e);
        return 0;
    }
}

void qxFrame::SetSurfaceBackColor(quint32 c) {
    m_SurfaceBackColor = c;
}

// ---- properties --------------------------------------------------------------------------------

void qxFrame::About() {
    qxControls::frmAbout::ShowAbout(FrameLibrary(), this);
}

void qxFrame::SetUseParentFillcolor(bool v) {
    if (v == m_UseParentFillcolor) return;
    m_UseParentFillcolor = v;
    Notify("UseParentFillcolor");
    Repaint();
}

void qxFrame::SetUseParentBackcolor(bool v) {
    if (v == m_UseParentBackcolor) return;
    m_UseParentBackcolor = v;
    SetSurfaceBackColor(v ? m_ParentBackColor : m_BackColor);
    m_MaskColor = m_SurfaceBackColor;
    Notify("UseParentBackcolor");
    Repaint();
}

int qxFrame::Value() const {
    switch (m_chk->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

bool qxFrame::SetValue(int v) {
    if (v < 0 || v > 2) return false;
    m_chk->setCheckState(v == 1 ? Qt::Checked : v == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    Notify("Value");
    return true;
}

void qxFrame::SetEnabled(bool v) {
    if (v == m_Enabled) {
        EnableContents(m_Enabled);
        return;
    }
    m_Enabled = v;
    Notify("Enabled");
    if (m_ShowCheckbox && v && Value() == 0) {
        // A frame whose box is cleared keeps its contents disabled.
        m_WindowEnabled = true;
        m_chk->setEnabled(true);
        m_cmdHelp->setEnabled(true);
        if (m_ShowHelpButton) m_cmdHelp->setPixmap(HelpPicture(true));
    } else {
        EnableContents(v);
        m_WindowEnabled = v;
    }
    Repaint();
}

qulonglong qxFrame::hwnd() const {
    return static_cast<qulonglong>(effectiveWinId());
}

void qxFrame::SetShowHelpButton(bool v) {
    m_ShowHelpButton = v;
    if (v) m_cmdHelp->setPixmap(HelpPicture(m_cmdHelp->isEnabled()));
    m_cmdHelp->setVisible(v);
    Notify("ShowHelpButton");
}

void qxFrame::SetHelpButtonAlwaysEnabled(bool v) {
    m_HelpButtonAlwaysEnabled = v;
    if (v && !m_cmdHelp->isEnabled()) m_cmdHelp->setEnabled(true);
    Notify("HelpButtonAlwaysEnabled");
}

void qxFrame::SetShowCheckbox(bool v) {
    m_ShowCheckbox = v;
    m_chk->setVisible(v);
    m_chk->setEnabled(v);
    Notify("ShowCheckbox");
    Repaint();
}

void qxFrame::SetToolTipTextHelp(const QString& v) {
    m_ToolTipTextHelp = v;
    m_cmdHelp->setToolTip(v);
}

void qxFrame::SetAlignment(int v) {
    m_Alignment = v;
    SetCaptionFormat();
    Notify("Alignment");
    Repaint();
}

void qxFrame::SetStyle(int v) {
    m_Style = v;
    Notify("Style");
    ApplyStylePreset();
    Repaint();
}

void qxFrame::SetBackColor(quint32 v) {
    m_BackColor = TranslateColor(v);
    if (!m_UseParentBackcolor) SetSurfaceBackColor(m_BackColor);
    m_MaskColor = m_SurfaceBackColor;
    Notify("BackColor");
    if (!m_UseParentBackcolor) Repaint();
}

void qxFrame::SetBackStyle(int v) {
    m_BackStyle = v;
    m_Transparent = v != g_Opaque;
    if (m_Transparent) m_MaskColor = m_SurfaceBackColor;
    Repaint();
    Notify("BackStyle");
}

void qxFrame::ApplyFont(const QFont& font) {
    m_Font.setBold(font.bold());
    m_Font.setItalic(font.italic());
    m_Font.setFamily(font.family());
    if (font.pointSizeF() > 0)
        m_Font.setPointSizeF(font.pointSizeF());
    else if (font.pixelSize() > 0)
        m_Font.setPixelSize(font.pixelSize());
}

void qxFrame::SetFont(const QFont& v) {
    ApplyFont(v);
    Notify("Font");
    Repaint();
}

// ---- contents ----------------------------------------------------------------------------------

QList<QWidget*> qxFrame::ContainedControls() const {
    QList<QWidget*> out;
    for (QObject* o : children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && w != m_chk && w != m_cmdHelp && !w->isWindow()) out.push_back(w);
    }
    return out;
}

void qxFrame::EnableContents(bool e) {
    if (!m_HelpButtonAlwaysEnabled) m_cmdHelp->setEnabled(e);
    if (m_DisableAllControls) {
        for (QWidget* w : ContainedControls()) {
            // Controls of our own (nested frames among them) take their own Enabled property.
            if (w->metaObject()->indexOfProperty("Enabled") >= 0)
                w->setProperty("Enabled", e);
            else
                w->setEnabled(e);
        }
    }
    if (!m_chk->isHidden()) m_chk->setEnabled(e);
}

void qxFrame::ApplyRightToLeft() {
    const bool rtl = m_RightToLeft;
    m_chk->setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    SetAlignment(rtl ? 1 : 0);
    for (QWidget* w : ContainedControls()) {
        const QString cls = QString::fromLatin1(w->metaObject()->className());
        auto flipAlignment = [w] {
            w->setProperty("Alignment", w->property("Alignment").toInt() == 1 ? 0 : 1);
        };
        if (cls == "UnicodeOption") {
            w->setProperty("Alignment", rtl ? 1 : 0);
        } else if (cls == "UnicodeCheckbox") {
            w->setProperty("RightToLeft", rtl);
            if (!rtl) w->setProperty("Alignment", 0);
        } else if (cls == "UnicodeTextBox") {
            flipAlignment();
            w->setProperty("RightToLeft", rtl);
        } else if (cls == "UnicodeLabel") {
            flipAlignment();
        } else if (cls == "BackstageButton" || cls == "UnicodeComboBox") {
            // mirrored only
        } else if (cls == "OptionButtonW") {
            w->setProperty("Alignment", rtl ? 1 : 0);
            w->setProperty("TextAlignment", rtl ? 1 : 0);
        } else if (cls == "ListBoxW") {
            w->setProperty("RightToLeft", rtl);
        } else {
            continue; // not touched, not moved
        }
        w->move(width() - w->x() - w->width(), w->y());
    }
    Repaint();
}

// ---- mouse, focus, constituents ----------------------------------------------------------------

void qxFrame::mouseMoveEvent(QMouseEvent* event) {
    // Only moves over the frame's own surface, not those handed up from a contained control.
    if (!m_WindowEnabled || childAt(event->position().toPoint())) return;
    short button = 0, shift = 0;
    if (event->buttons() & Qt::LeftButton) button |= 1;
    if (event->buttons() & Qt::RightButton) button |= 2;
    if (event->buttons() & Qt::MiddleButton) button |= 4;
    if (event->modifiers() & Qt::ShiftModifier) shift |= 1;
    if (event->modifiers() & Qt::ControlModifier) shift |= 2;
    if (event->modifiers() & Qt::AltModifier) shift |= 4;
    emit MouseMove(button, shift, float(event->position().x()), float(event->position().y()));
}

void qxFrame::mouseReleaseEvent(QMouseEvent* event) {
    try {
        if (!m_WindowEnabled) return;
        if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) return;
        if (!m_ShowCheckbox || !m_Enabled || m_Caption.isEmpty()) return;
        const long w = QFontMetrics(m_Font, &m_Surface).horizontalAdvance(m_Caption);
        const QRect b = m_chk->geometry();
        const double x = event->position().x(), y = event->position().y();
        if (y <= b.y() + b.height() && b.x() + b.width() <= x && x <= b.x() + b.width() + w)
            m_chk->setCheckState(Value() == 0 ? Qt::Checked : Qt::Unchecked);
    } catch (const std::exception& e) {
        ShowError("UserControl_MouseUp", 10, e);
    }
}

void qxFrame::ToggleFocusRect() {
    m_FocusRect = !m_FocusRect;
    update();
}

bool qxFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_chk && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const char* proc =
            event->type() == QEvent::FocusIn ? "UserControl_EnterFocus" : "UserControl_ExitFocus";
        try {
            if (!m_chk->isHidden() && m_chk->isEnabled()) ToggleFocusRect();
        } catch (const std::exception& e) {
            ShowError(proc, 10, e);
        }
    } else if (watched == m_cmdHelp && event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (m_cmdHelp->isEnabled() && m_cmdHelp->rect().contains(me->position().toPoint()))
            emit HelpButtonClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QWidget* qxFrame::cmdHelp() const {
    return m_cmdHelp;
}
