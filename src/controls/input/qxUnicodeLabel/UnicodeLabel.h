#pragma once
// The Unicode label: one caption painted on the control's own surface ("&" drawn as it stands).
// With AutoSize it takes the size of its caption on one line (a right-aligned label keeping its
// right edge); without, the caption wraps at word boundaries and Alignment places it. A disabled
// label paints grey and still takes the mouse. Colours are OLE colours; lengths are pixels.
#include "controls/common/MousePointer.h"

#include <QFont>
#include <QPixmap>
#include <QWidget>

class UnicodeLabel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qulonglong hwnd READ hwnd)
    Q_PROPERTY(int MousePointer READ MousePointer WRITE SetMousePointer)
    Q_PROPERTY(QPixmap MouseIcon READ MouseIcon WRITE SetMouseIcon)
    Q_PROPERTY(int BackStyle READ BackStyle WRITE SetBackStyle)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(int Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(QString Tag READ Tag WRITE SetTag)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QFont Font READ Font WRITE SetFont)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE SetBackColor)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE SetForeColor)

  public:
    enum BackStyleConst { TRANSPARENT = 0, Solid = 1 };
    Q_ENUM(BackStyleConst)

    // A new label: caption "UnicodeLabel", the desktop's font, black on the container's colour.
    explicit UnicodeLabel(QWidget* parent = nullptr);

    Q_INVOKABLE void About();
    // Twips per physical pixel: the screen's twips per pixel, or 1440 / (96 × R / P) when the
    // screen shows R physical pixels for P logical ones.
    Q_INVOKABLE long GetRealTwips() const;
    static long RealTwips(long physicalWidth, long logicalWidth, long logicalTwipsPerPixel);
    // The platform check: the platform scales the process itself, as the newer systems do.
    static bool IsWindows8OrLater();

    qulonglong hwnd() const;
    int MousePointer() const { return m_Pointer.Pointer(); }
    void SetMousePointer(int v) { m_Pointer.SetPointer(this, v); }
    QPixmap MouseIcon() const { return m_Pointer.Icon(); }
    void SetMouseIcon(const QPixmap& v) { m_Pointer.SetIcon(this, v); }
    int BackStyle() const { return m_BackStyle; }
    void SetBackStyle(int v);
    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool v);
    int Alignment() const { return m_Alignment; }
    void SetAlignment(int v);
    QString Tag() const { return m_Tag; }
    void SetTag(const QString& v) { m_Tag = v; }
    bool AutoSize() const { return m_AutoSize; }
    void SetAutoSize(bool v);
    QString Caption() const { return m_Caption; }
    void SetCaption(const QString& v);
    QFont Font() const { return font(); }
    void SetFont(const QFont& f);
    quint32 BackColor() const { return m_BackColor; }
    void SetBackColor(quint32 v);
    quint32 ForeColor() const { return m_ForeColor; }
    void SetForeColor(quint32 v);

    // Where the caption is drawn, in the label's pixels.
    QRect CaptionRect() const;
    QSize sizeHint() const override;

  signals:
    void Click();
    void DblClick();
    void MouseMove(short Button, short Shift, float x, float Y);
    void MouseDown(short Button, short Shift, float x, float Y);
    void MouseUp(short Button, short Shift, float x, float Y);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    void FitCaption();
    void ApplyBackStyle();
    void SetSurfaceColor(const QColor& c);
    void RaiseMouse(QMouseEvent* event, void (UnicodeLabel::*signal)(short, short, float, float));

    QString m_Caption = "UnicodeLabel";
    bool m_AutoSize = false;
    int m_Alignment = 0;
    bool m_Enabled = true;
    quint32 m_ForeColor = 0;
    quint32 m_BackColor = 0;
    int m_BackStyle = TRANSPARENT;
    qxControls::PointerProperty m_Pointer;
    QString m_Tag;
    bool m_Pressed = false;
};
