#pragma once
// The frame control: a group frame drawn in one of six styles, with a caption, an optional check
// box in front of the caption and an optional help button on the caption's line. The controls
// placed inside it (its child widgets) are enabled and disabled together with it.
//
// Colours are OLE colours: 0x00BBGGRR, or a system colour 0x80000000 + index. Setters store them
// translated to 0x00BBGGRR. Lengths of the drawing surface are pixels.
#include "controls/common/Property.h"

#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPainter;

class qxFrame : public QWidget, public qxControls::PropertyHost<qxFrame> {
    Q_OBJECT
    Q_PROPERTY(bool UseParentFillcolor READ UseParentFillcolor WRITE SetUseParentFillcolor)
    Q_PROPERTY(bool UseParentBackcolor READ UseParentBackcolor WRITE SetUseParentBackcolor)
    Q_PROPERTY(int Value READ Value WRITE SetValue)
    Q_PROPERTY(quint32 FrameColor READ FrameColor WRITE SetFrameColor)
    Q_PROPERTY(quint32 FillColor READ FillColor WRITE SetFillColor)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(qulonglong hwnd READ hwnd)
    Q_PROPERTY(bool DisableAllControls READ DisableAllControls WRITE SetDisableAllControls)
    Q_PROPERTY(bool RoundedCorner READ RoundedCorner WRITE SetRoundedCorner)
    Q_PROPERTY(bool RightToLeft READ RightToLeft WRITE SetRightToLeft)
    Q_PROPERTY(bool ShowFrame READ ShowFrame WRITE SetShowFrame)
    Q_PROPERTY(bool ShowHelpButton READ ShowHelpButton WRITE SetShowHelpButton)
    Q_PROPERTY(bool HelpButtonAlwaysEnabled READ HelpButtonAlwaysEnabled WRITE SetHelpButtonAlwaysEnabled)
    Q_PROPERTY(bool ShowCheckbox READ ShowCheckbox WRITE SetShowCheckbox)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QString ToolTipTextHelp READ ToolTipTextHelp WRITE SetToolTipTextHelp)
    Q_PROPERTY(int Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(int Style READ Style WRITE SetStyle)
    Q_PROPERTY(quint32 TextColor READ TextColor WRITE SetTextColor)
    Q_PROPERTY(quint32 TextBoxColor READ TextBoxColor WRITE SetTextBoxColor)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE SetBackColor)
    Q_PROPERTY(int BackStyle READ BackStyle WRITE SetBackStyle)
    Q_PROPERTY(QFont Font READ Font WRITE SetFont)
    Q_PROPERTY(QPixmap Picture READ Picture WRITE SetPicture)
    Q_PROPERTY(short IconSize READ IconSize WRITE SetIconSize)
    Q_PROPERTY(int IconAlignment READ IconAlignment WRITE SetIconAlignment)
    Q_PROPERTY(int ThemeColor READ ThemeColor WRITE SetThemeColor)
    Q_PROPERTY(quint32 ColorFrom READ ColorFrom WRITE SetColorFrom)
    Q_PROPERTY(quint32 ColorTo READ ColorTo WRITE SetColorTo)

  public:
    enum qxStyleConst { XPDefault = 0, OuterWedge = 6, header = 7, headerline = 9, oBox = 10, BoxOnly = 11 };
    enum qxThemeConst { Blue = 0, Silver = 1, Olive = 2, Visual2005 = 3, Norton2004 = 4, Custom = 5 };
    enum qxGradConst {
        VerticalGradient = 0,
        HorizontalGradient = 1,
        VCilinderGradient = 2,
        HCilinderGradient = 3
    };
    enum qxHeaderConst { TxtBoxColor = 0, Gradient = 1 };
    enum qxShadowConst { NoShadow = 0, Shadow = 1 }; // "No shadow"
    enum qxBackStyleConst { g_Opaque = 0, g_Transparent = 1 };
    enum IconAlignConst { vbLeftAligment = 0, vbRightAligment = 1 };
    Q_ENUM(qxStyleConst)
    Q_ENUM(qxThemeConst)
    Q_ENUM(qxGradConst)
    Q_ENUM(qxHeaderConst)
    Q_ENUM(qxShadowConst)
    Q_ENUM(qxBackStyleConst)
    Q_ENUM(IconAlignConst)

    // A newly placed frame: caption from the object name, the parent's back colour, the
    // XPDefault preset, contents switched with the frame.
    explicit qxFrame(QWidget* parent = nullptr);
    ~qxFrame() override;

    Q_INVOKABLE void About();
    Q_INVOKABLE long dpiX() const { return 0; }

    bool UseParentFillcolor() const { return m_UseParentFillcolor; }
    void SetUseParentFillcolor(bool v);
    bool UseParentBackcolor() const { return m_UseParentBackcolor; }
    void SetUseParentBackcolor(bool v);
    // The check box state: 0 cleared, 1 ticked, 2 greyed. Another value is refused (false) and
    // the state stays.
    int Value() const;
    bool SetValue(int v);
    quint32 FrameColor() const { return m_FrameColor; }
    void SetFrameColor(quint32 v) { Store(m_FrameColor, TranslateColor(v), "FrameColor", &qxFrame::Repaint); }
    quint32 FillColor() const { return m_FillColor; }
    void SetFillColor(quint32 v) { Store(m_FillColor, TranslateColor(v), "FillColor", &qxFrame::Repaint); }
    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool v);
    qulonglong hwnd() const;
    bool DisableAllControls() const { return m_DisableAllControls; }
    void SetDisableAllControls(bool v) { Store(m_DisableAllControls, v, "DisableAllControls"); }
    bool RoundedCorner() const { return m_RoundedCorner; }
    void SetRoundedCorner(bool v) { Store(m_RoundedCorner, v, "RoundedCorner", &qxFrame::Repaint); }
    bool RightToLeft() const { return m_RightToLeft; }
    void SetRightToLeft(bool v) { Store(m_RightToLeft, v, "RightToLeft", &qxFrame::ApplyRightToLeft); }
    bool ShowFrame() const { return m_ShowFrame; }
    void SetShowFrame(bool v) { Store(m_ShowFrame, v, "ShowFrame", &qxFrame::Repaint); }
    bool ShowHelpButton() const { return m_ShowHelpButton; }
    void SetShowHelpButton(bool v);
    bool HelpButtonAlwaysEnabled() const { return m_HelpButtonAlwaysEnabled; }
    void SetHelpButtonAlwaysEnabled(bool v);
    bool ShowCheckbox() const { return m_ShowCheckbox; }
    void SetShowCheckbox(bool v);
    QString Caption() const { return m_Caption; }
    void SetCaption(const QString& v) { Store(m_Caption, v, "Caption", &qxFrame::Repaint); }
    QString ToolTipTextHelp() const { return m_ToolTipTextHelp; }
    void SetToolTipTextHelp(const QString& v);
    int Alignment() const { return m_Alignment; }
    void SetAlignment(int v);
    int Style() const { return m_Style; }
    void SetStyle(int v);
    quint32 TextColor() const { return m_TextColor; }
    void SetTextColor(quint32 v) { Store(m_TextColor, TranslateColor(v), "TextColor", &qxFrame::Repaint); }
    quint32 TextBoxColor() const { return m_TextBoxColor; }
    void SetTextBoxColor(quint32 v) {
        Store(m_TextBoxColor, TranslateColor(v), "TextBoxColor", &qxFrame::Repaint);
    }
    quint32 BackColor() const { return m_BackColor; }
    void SetBackColor(quint32 v);
    int BackStyle() const { return m_BackStyle; }
    void SetBackStyle(int v);
    QFont Font() const { return m_Font; }
    void SetFont(const QFont& v);
    QPixmap Picture() const { return m_Picture; }
    void SetPicture(const QPixmap& v) { Store(m_Picture, v, "Picture", &qxFrame::Repaint); }
    short IconSize() const { return m_IconSize; }
    void SetIconSize(short v) { Store(m_IconSize, v, "IconSize", &qxFrame::Repaint); }
    int IconAlignment() const { return m_IconAlignment; }
    void SetIconAlignment(int v) { Store(m_IconAlignment, v, "IconAlignment", &qxFrame::Repaint); }
    // Published for hosts, without effect: they read 0.
    int ThemeColor() const { return 0; }
    void SetThemeColor(int) {}
    quint32 ColorFrom() const { return 0; }
    void SetColorFrom(quint32) {}
    quint32 ColorTo() const { return 0; }
    void SetColorTo(quint32) {}

    // Colour helpers of the drawing.
    // An OLE colour as 0x00BBGGRR (a system colour from the application palette); 0xFFFFFFFF when
    // it cannot be translated.
    static quint32 TranslateColor(quint32 c);
    static QColor ToQColor(quint32 c);

    // The painting state of the last paint (what the drawing computed).
    struct Rect {
        long Left = 0, Top = 0, Right = 0, Bottom = 0;
        bool operator==(const Rect&) const = default;
    };
    struct PaintState {
        short LeftMargin = 8, Spacing = 2, CheckBoxSize = 0;
        long CaptionWidth = 0, CaptionHeight = 0, CaptionCenterY = 0;
        Rect CaptionRect;
        long TextFormat = 2084;
        quint32 CurrentFrameColor = 0, CurrentTextBoxColor = 0, CurrentFillColor = 0;
        quint32 DisabledFrameColor = 0, DisabledTextBoxColor = 0;
    };
    const PaintState& Painting() const { return m_Paint; }
    long TextBoxHeight() const { return m_TextBoxHeight; }
    quint32 ParentBackColor() const { return m_ParentBackColor; }
    // The persistent surface the frame shows (what the last paint drew).
    const QImage& Surface() const { return m_Surface; }
    // The constituents: the caption's check box and the help button.
    QCheckBox* chkFrameControl() const { return m_chk; }
    QWidget* cmdHelp() const;
    bool FocusRectShown() const { return m_FocusRect; }

  signals:
    // Button: 1 left, 2 right, 4 middle; Shift: 1 Shift, 2 Ctrl, 4 Alt; X and Y surface pixels.
    void MouseMove(short Button, short Shift, float X, float Y);
    // The check box's state changed (click on the box or the caption, or an assignment to Value).
    void Click();
    void HelpButtonClick();
    // Tells the host that a property changed (by the property's name).
    void PropertyChanged(const QString& name);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Set-up and state (qxFrame.cpp).
    void UserControl_Initialize();
    void UserControl_InitProperties();
    void UserControl_Resize();
    quint32 GetParentBackColor();
    quint32 AmbientBackColor() const;
    void ApplyFont(const QFont& font);
    void EnableContents(bool e);
    void ApplyRightToLeft();
    void ToggleFocusRect();
    void SetSurfaceBackColor(quint32 c);
    QList<QWidget*> ContainedControls() const;
    void Repaint() { PaintFrame(); }

    // Drawing (qxFramePaint.cpp).
    void PaintFrame();
    void ApplyStylePreset();
    void SetCaptionFormat();
    void InitDisabledColors();
    void DrawBox(QPainter& p, bool rounded, long corner, quint32 fill, quint32 line, const Rect& r,
                 bool hollow);
    void DrawLine(QPainter& p, long x1, long y1, long x2, long y2, quint32 colour);
    long CaptionLeft(long sw, long links) const;
    void PaintXPDefault(QPainter& p, long sw, long sh);
    void PaintOuterWedge(QPainter& p, long sw, long sh);
    void PaintHeader(QPainter& p, long sw, long sh);
    void PaintHeaderline(QPainter& p, long sw, long sh);
    void PaintOBox(QPainter& p, long sw, long sh);
    void PaintBoxOnly(QPainter& p, long sw, long sh);

    QString m_Caption, m_ToolTipTextHelp;
    QFont m_Font;
    quint32 m_FrameColor = 0, m_FillColor = 0, m_TextBoxColor = 0, m_TextColor = 0, m_BackColor = 0;
    quint32 m_ParentBackColor = 0;
    int m_BackStyle = 0, m_Style = 0, m_Alignment = 0, m_IconAlignment = 0;
    short m_IconSize = 16;
    QPixmap m_Picture;
    bool m_Enabled = true, m_ShowFrame = true, m_ShowCheckbox = false, m_ShowHelpButton = false,
         m_HelpButtonAlwaysEnabled = false, m_DisableAllControls = false, m_RightToLeft = false,
         m_RoundedCorner = false, m_UseParentBackcolor = false, m_UseParentFillcolor = false;
    long m_TextBoxHeight = 22;

    // The drawing surface: its picture, back colour, mask colour and back style; whether the
    // control's own window takes input.
    QImage m_Surface;
    quint32 m_SurfaceBackColor = 0, m_MaskColor = 0;
    bool m_Transparent = false;
    bool m_WindowEnabled = true;
    bool m_FocusRect = false;
    // The surface's pen and fill colours as the drawing leaves them.
    quint32 m_PenColor = 0, m_BrushColor = 0;
    PaintState m_Paint;

    QCheckBox* m_chk = nullptr;
    QLabel* m_cmdHelp = nullptr;
    static QPixmap HelpPicture(bool enabled);
};
