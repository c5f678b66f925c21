#pragma once
// The scroll container control: a bordered area with a vertical and a horizontal scroll bar in
// which a page widget of the host (ControledPictureBox) is shown and scrolled. The host sizes the
// page to its content; the container places each bar by its mode, sets the bars' ranges and steps
// from the page's size, moves the page when a bar moves or the mouse wheel turns, and raises Resize
// after its own layout so that the host can fit the page to the visible width.
//
// Bar values, ranges and steps are twips (twips per pixel from the screen's logical resolution);
// the page sits at value / twips per pixel. Colours are OLE colours 0x00BBGGRR.
#include "controls/common/Property.h"

#include <QPointer>
#include <QWidget>

class QScrollBar;

class ScrollContainer : public QWidget, public qxControls::PropertyHost<ScrollContainer> {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(QWidget* ControledPictureBox READ ControledPictureBox WRITE SetControledPictureBox)
    Q_PROPERTY(bool RightToLeft READ RightToLeft WRITE SetRightToLeft)
    Q_PROPERTY(int Appearance READ Appearance WRITE SetAppearance)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE SetBackColor)
    Q_PROPERTY(int BackStyle READ BackStyle WRITE SetBackStyle)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(int ScrollBarHorizontal READ ScrollBarHorizontal WRITE SetScrollBarHorizontal)
    Q_PROPERTY(bool ScrollBarHorizontalVisible READ ScrollBarHorizontalVisible)
    Q_PROPERTY(int ScrollBarVerticle READ ScrollBarVerticle WRITE SetScrollBarVerticle)
    Q_PROPERTY(bool ScrollBarVerticalVisible READ ScrollBarVerticalVisible)
    Q_PROPERTY(qint32 hwnd READ hwnd WRITE SetHwnd)

  public:
    enum enumBorderStyle { None = 0, FixedSingle = 1 };
    enum enumAppearance { Flat = 0, a3D = 1 };
    enum enumBackStyle { Transparent = 0, Opaque = 1 };
    enum enumScrollBar {
        AlwaysTopOrLeft = 0,
        AlwaysBottomOrRight = 1,
        AutomaticTopOrLeft = 2,
        AutomaticBottomOrRight = 3,
        Never = 4
    };
    Q_ENUM(enumBorderStyle)
    Q_ENUM(enumAppearance)
    Q_ENUM(enumBackStyle)
    Q_ENUM(enumScrollBar)

    // A newly placed container: white, opaque, a 3-D single border, both bars automatic at the
    // bottom and right.
    explicit ScrollContainer(QWidget* parent = nullptr);

    // Shows the library's About box modally.
    Q_INVOKABLE void About();
    Q_INVOKABLE void Refresh() { update(); }

    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool v);
    QWidget* ControledPictureBox() const { return m_Picture; }
    // Binds a page widget (or none): it becomes a child of the container, both bars go back to 0.
    void SetControledPictureBox(QWidget* page);
    bool RightToLeft() const { return m_RightToLeft; }
    void SetRightToLeft(bool v) { Store(m_RightToLeft, v, "RightToLeft"); }
    int Appearance() const { return m_Appearance; }
    void SetAppearance(int v);
    quint32 BackColor() const { return m_BackColor; }
    void SetBackColor(quint32 v);
    int BackStyle() const { return m_BackStyle; }
    void SetBackStyle(int v);
    int BorderStyle() const { return m_BorderStyle; }
    void SetBorderStyle(int v);
    int ScrollBarHorizontal() const { return m_ScrollBarHorizontal; }
    void SetScrollBarHorizontal(int v) {
        Store(m_ScrollBarHorizontal, v, "ScrollBarHorizontal", &ScrollContainer::LayoutScrollBars);
    }
    bool ScrollBarHorizontalVisible() const;
    int ScrollBarVerticle() const { return m_ScrollBarVerticle; }
    void SetScrollBarVerticle(int v) {
        Store(m_ScrollBarVerticle, v, "ScrollBarVerticle", &ScrollContainer::LayoutScrollBars);
    }
    bool ScrollBarVerticalVisible() const;
    qint32 hwnd() const { return m_hwnd; }
    void SetHwnd(qint32 v);

    // The constituents.
    QScrollBar* VScroll() const { return m_VScroll; }
    QScrollBar* HScroll() const { return m_HScroll; }
    QWidget* Corner() const { return m_Corner; }
    long TwipsPerPixel() const { return m_Tpp; }
    // The page's size in twips at the last layout (0 without a page).
    qint32 PictureWidth() const { return m_PictureWidth; }
    qint32 PictureHeight() const { return m_PictureHeight; }

    // Places the bars, sets their ranges and steps and places the page.
    void LayoutScrollBars();

  signals:
    // After the layout that follows every accepted resize.
    void Resize();
    // Tells the host that a property changed (by the property's name).
    void PropertyChanged(const QString& name);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    int BorderPixels() const { return m_BorderStyle * (m_Appearance + 2); }
    // Geometry of the constituents in twips of the inner area.
    struct Box {
        qint32 Left = 0, Top = 0, Width = 0, Height = 0;
    };
    void Place(QWidget* w, const Box& b);
    static bool BarShown(int mode, bool shown, bool needed);
    static void PlaceBar(int mode, qint32& position, qint32 end);
    void PositionPicture();
    // One small step of the visible bar (the vertical one first); forward when the wheel turned
    // towards the user.
    void Wheel(bool forward);

    long m_Tpp = 15;
    QWidget* m_Inner = nullptr; // the area inside the border that holds the bars and the page
    QScrollBar* m_VScroll = nullptr;
    QScrollBar* m_HScroll = nullptr;
    QWidget* m_Corner = nullptr;
    Box m_V, m_H; // where the bars are, in twips
    QPointer<QWidget> m_Picture;
    qint32 m_PictureWidth = 0, m_PictureHeight = 0;
    int m_ScrollBarVerticle = AutomaticBottomOrRight, m_ScrollBarHorizontal = AutomaticBottomOrRight;
    quint32 m_BackColor = 16777215;
    int m_Appearance = a3D, m_BackStyle = Opaque, m_BorderStyle = FixedSingle;
    bool m_RightToLeft = false;
    qint32 m_hwnd = 0;
};
