#pragma once
// The splitter control: shows two pane widgets of its window, side by side with a vertical bar
// between them (Vertical) or one above the other with a horizontal bar (Horizontal). The user drags
// the bar to share the space; minimum and maximum pane sizes, a fixed pane (minimum = maximum), a
// kept proportion, hidden and swapped panes are set through properties.
//
// Lengths of the properties (position, bar size, bounds) are pixels of the client area. A bound
// pane widget is reparented into the splitter; its Name is its objectName(), a member of a control
// array carries the dynamic property "Index". Colours are OLE colours 0x00BBGGRR.
#include "controls/common/Property.h"
#include "controls/common/modMouseTrack.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

class QRubberBand;

class Splitter2 : public QWidget, public qxControls::IMouseTrack, public qxControls::PropertyHost<Splitter2> {
    Q_OBJECT
    Q_PROPERTY(qulonglong hWnd READ hWnd)
    Q_PROPERTY(bool ControlFullDrag READ ControlFullDrag WRITE SetControlFullDrag)
    Q_PROPERTY(int SplitterOrientation READ SplitterOrientation WRITE SetSplitterOrientation)
    Q_PROPERTY(float ControlProportion READ ControlProportion WRITE SetControlProportion)
    Q_PROPERTY(int SplitterPosition READ SplitterPosition WRITE SetSplitterPosition)
    Q_PROPERTY(quint32 SplitterColorAussen READ SplitterColorAussen WRITE SetSplitterColorAussen)
    Q_PROPERTY(quint32 SplitterColorInnen READ SplitterColorInnen WRITE SetSplitterColorInnen)
    Q_PROPERTY(quint32 GripperColor1 READ GripperColor1 WRITE SetGripperColor1)
    Q_PROPERTY(quint32 GripperColor2 READ GripperColor2 WRITE SetGripperColor2)
    Q_PROPERTY(bool ControlKeepProportion READ ControlKeepProportion WRITE SetControlKeepProportion)
    Q_PROPERTY(int SplitterSize READ SplitterSize WRITE SetSplitterSize)
    Q_PROPERTY(int Control1MaxSize READ Control1MaxSize WRITE SetControl1MaxSize)
    Q_PROPERTY(int Control2MaxSize READ Control2MaxSize WRITE SetControl2MaxSize)
    Q_PROPERTY(int Control1MinSize READ Control1MinSize WRITE SetControl1MinSize)
    Q_PROPERTY(int Control2MinSize READ Control2MinSize WRITE SetControl2MinSize)
    Q_PROPERTY(bool Control1Visible READ Control1Visible WRITE SetControl1Visible)
    Q_PROPERTY(bool Control2Visible READ Control2Visible WRITE SetControl2Visible)
    Q_PROPERTY(bool SplitterShowBar READ SplitterShowBar WRITE SetSplitterShowBar)
    Q_PROPERTY(bool SplitterShowGripper READ SplitterShowGripper WRITE SetSplitterShowGripper)
    Q_PROPERTY(QString Control1Name READ Control1Name)
    Q_PROPERTY(QString Control2Name READ Control2Name)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(bool SwapControls READ SwapControls WRITE SetSwapControls)
    Q_PROPERTY(QWidget* Control1 READ Control1 WRITE SetControl1)
    Q_PROPERTY(QWidget* Control2 READ Control2 WRITE SetControl2)
    Q_PROPERTY(short ScaleMode READ ScaleMode WRITE SetScaleMode)

  public:
    enum OrientationConstants { Horizontal = 1, Vertical = 2 };
    Q_ENUM(OrientationConstants)

    // A newly placed splitter: Vertical, bar of 4 pixels, minimum pane sizes 21, no maxima.
    explicit Splitter2(QWidget* parent = nullptr);
    ~Splitter2() override;

    qulonglong hWnd() const { return static_cast<qulonglong>(effectiveWinId()); }
    bool ControlFullDrag() const { return m_ControlFullDrag; }
    void SetControlFullDrag(bool v);
    int SplitterOrientation() const { return m_SplitterOrientation; }
    // Only Horizontal and Vertical are taken; another value is refused (false), the orientation stays.
    bool SetSplitterOrientation(int v);
    // The first pane's share in percent; a value outside 0..100 sets 50.
    float ControlProportion();
    void SetControlProportion(float v);
    float Proportion() const { return m_Proportion; }
    int SplitterPosition() const { return m_SplitterPosition; }
    void SetSplitterPosition(int v);
    quint32 SplitterColorAussen() const { return m_SplitterColorAussen; }
    void SetSplitterColorAussen(quint32 v) {
        Store(m_SplitterColorAussen, v, "SplitterColorAussen", &Splitter2::ArrangeControls);
    }
    quint32 SplitterColorInnen() const { return m_SplitterColorInnen; }
    void SetSplitterColorInnen(quint32 v) {
        Store(m_SplitterColorInnen, v, "SplitterColorInnen", &Splitter2::ArrangeControls);
    }
    quint32 GripperColor1() const { return m_GripperColor1; }
    void SetGripperColor1(quint32 v) {
        Store(m_GripperColor1, v, "GripperColor1", &Splitter2::ArrangeControls);
    }
    quint32 GripperColor2() const { return m_GripperColor2; }
    void SetGripperColor2(quint32 v) {
        Store(m_GripperColor2, v, "GripperColor2", &Splitter2::ArrangeControls);
    }
    bool ControlKeepProportion() const { return m_ControlKeepProportion; }
    void SetControlKeepProportion(bool v) { Store(m_ControlKeepProportion, v, "ControlKeepProportion"); }
    int SplitterSize() const { return m_SplitterSize; }
    void SetSplitterSize(int v);
    int Control1MaxSize() const { return m_MaxSize[0]; }
    void SetControl1MaxSize(int v) { SetMaxSize(0, v); }
    int Control2MaxSize() const { return m_MaxSize[1]; }
    void SetControl2MaxSize(int v) { SetMaxSize(1, v); }
    int Control1MinSize() const { return m_MinSize[0]; }
    void SetControl1MinSize(int v) { SetMinSize(0, v); }
    int Control2MinSize() const { return m_MinSize[1]; }
    void SetControl2MinSize(int v) { SetMinSize(1, v); }
    bool Control1Visible() const { return m_Visible[0]; }
    void SetControl1Visible(bool v) { SetPaneVisible(0, v); }
    bool Control2Visible() const { return m_Visible[1]; }
    void SetControl2Visible(bool v) { SetPaneVisible(1, v); }
    bool SplitterShowBar() const { return m_SplitterShowBar; }
    void SetSplitterShowBar(bool v) {
        Store(m_SplitterShowBar, m_SplitterSize == 0 ? false : v, "SplitterShowBar",
              &Splitter2::ArrangeControls);
    }
    bool SplitterShowGripper() const { return m_SplitterShowGripper; }
    void SetSplitterShowGripper(bool v) {
        Store(m_SplitterShowGripper, m_SplitterSize == 0 ? false : v, "SplitterShowGripper",
              &Splitter2::ArrangeControls);
    }
    QString Control1Name() const { return m_Name[0]; }
    QString Control2Name() const { return m_Name[1]; }
    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool v);
    bool SwapControls() const { return m_SwapControls; }
    // Any value, true or false, exchanges two bound panes.
    void SetSwapControls(bool v);
    QWidget* Control1() const { return m_Control[0]; }
    void SetControl1(QWidget* c) { SetControl(0, c); }
    QWidget* Control2() const { return m_Control[1]; }
    void SetControl2(QWidget* c) { SetControl(1, c); }
    short ScaleMode() const { return m_ScaleMode; }
    void SetScaleMode(short v) { Store(m_ScaleMode, v, "ScaleMode"); }

    // Lays the panes out again: keeps the proportion, validates the position, arranges the panes
    // and raises AfterResize; nothing unless both panes are bound.
    Q_INVOKABLE void UserControl_Resize();

    long TwipsPerPixel() const { return m_TwipsPerPixel; }
    bool Dragging() const { return m_Dragging; }
    bool MouseOverBar() const { return m_MouseOverBar; }
    // Where the drag bar is drawn over the splitter (empty when none is shown).
    QRect DragBarRect() const;
    void MouseLeave() override;

  signals:
    // The left button went down on the bar; x and y in twips of the control. A handler that sets
    // bCancel to true cancels the drag. Connect directly.
    void BeforeSplit(float& x, float& y, bool& bCancel);
    void AfterResize();
    // Tells the host that a property changed (by the property's name).
    void PropertyChanged(const QString& name);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool IsVertical() const { return m_SplitterOrientation == Vertical; }
    int Extent() const { return IsVertical() ? width() : height(); }
    bool Fixed(int pane) const { return m_MinSize[pane] == m_MaxSize[pane]; }
    bool AnyFixed() const { return Fixed(0) || Fixed(1); }
    bool BothControlsExist() const { return m_Control[0] && m_Control[1]; }
    bool BothControlsVisible() const;
    bool Draggable() const;
    static bool IsControlArrayMember(const QWidget* c);

    void SetBound(int pane, int v, bool max);
    void SetMaxSize(int pane, int v) { SetBound(pane, v, true); }
    void SetMinSize(int pane, int v) { SetBound(pane, v, false); }
    void SetPaneVisible(int pane, bool v);
    void SetControl(int pane, QWidget* c);

    void ValidateSplitterPosition();
    void ArrangeControls();
    void SetProportion();
    void ShowSplitterbar() { update(); }
    void UserControl_Show();
    int DragPosition(const QPointF& globalPos) const;
    void ShowDragBar();
    template <class F> void Guarded(const char* procedure, F f);

    long m_TwipsPerPixel = 15;
    QPointer<QWidget> m_Control[2];
    QString m_Name[2];
    bool m_Visible[2] = {true, true};
    int m_MinSize[2] = {21, 21};
    int m_MaxSize[2] = {0, 0};
    int m_SplitterOrientation = Vertical;
    bool m_ControlFullDrag = false, m_SplitterShowBar = false, m_SplitterShowGripper = false,
         m_ControlKeepProportion = false, m_SwapControls = false, m_Enabled = true;
    float m_Proportion = 0.5f;
    int m_SplitterPosition = 0;
    int m_SplitterSize = 4;
    quint32 m_SplitterColorAussen = 10328474, m_SplitterColorInnen = 16777215, m_GripperColor1 = 10328474,
            m_GripperColor2 = 16777215;
    short m_ScaleMode = 1;

    QColor m_BackColor, m_SavedBackColor; // the surface's back colour; invalid: the palette's
    bool m_MouseOverBar = false;
    bool m_Dragging = false;
    QPointF m_DragStartCursor;
    int m_DragStartPosition = 0;
    QRubberBand* m_DragBar = nullptr;
};
