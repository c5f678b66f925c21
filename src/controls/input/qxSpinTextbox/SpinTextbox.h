#pragma once
// The spin text box: a one-line field, txtValue, for a whole number between two bounds, with
// up-down buttons laid over one of its ends and an optional caption painted beside it. The
// buttons and the Up and Down keys step the value by LargeChange; typing is filtered to digits
// and a few signs; the text is brought within the bounds when the field loses the focus.
// Positions and sizes are pixels.
#include "controls/input/qxSpinTextbox/modSubclasser.h"

#include <QFont>
#include <QWidget>

class QLineEdit;

class SpinTextbox : public QWidget, public qxSpinTextbox::ISubclassEvent {
    Q_OBJECT
    Q_PROPERTY(int Value READ Value WRITE SetValue)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(qulonglong hWnd READ hWnd)
    Q_PROPERTY(bool Locked READ Locked WRITE SetLocked)
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(int Max READ Max WRITE SetMax)
    Q_PROPERTY(int Min READ Min WRITE SetMin)
    Q_PROPERTY(int LargeChange READ LargeChange WRITE SetLargeChange)
    Q_PROPERTY(QFont Font READ Font WRITE SetFont)
    Q_PROPERTY(int TextAlignment READ TextAlignment WRITE SetTextAlignment)
    Q_PROPERTY(int SpinAlignment READ SpinAlignment WRITE SetSpinAlignment)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int CaptionAlignment READ CaptionAlignment WRITE SetCaptionAlignment)

  public:
    enum AlignSpin { SpinLeft = 0, SpinRight = 1 };
    enum AlignmentConst { LeftAlignment = 0, RightAlignment = 1 };
    Q_ENUM(AlignSpin)
    Q_ENUM(AlignmentConst)

    // A new control: value 0, the widest bounds, step 1, buttons on the left, caption
    // "SpinTextbox" on the left, the parent's font.
    explicit SpinTextbox(QWidget* parent = nullptr);
    ~SpinTextbox() override;

    Q_INVOKABLE void About();

    int Value() const { return m_Value; }
    // Clamps to the bounds, stores, then rewrites the field (which raises Change when its text
    // changes).
    void SetValue(int v);
    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool v);
    qulonglong hWnd() const;
    bool Locked() const;
    void SetLocked(bool v);
    QString Text() const;
    // A number different from Value becomes Value; any other text changes nothing. False (and
    // nothing changed) for a number beyond 32 bits.
    bool SetText(const QString& t);
    int Max() const { return m_Max; }
    void SetMax(qint64 m);
    int Min() const { return m_Min; }
    void SetMin(qint64 m);
    int LargeChange() const { return m_LargeChange; }
    void SetLargeChange(int v);
    QFont Font() const { return m_Font; }
    void SetFont(const QFont& f);
    int TextAlignment() const { return m_TextAlignment; }
    void SetTextAlignment(int v);
    int SpinAlignment() const { return m_SpinAlignment; }
    void SetSpinAlignment(int v);
    QString Caption() const { return m_Caption; }
    void SetCaption(const QString& v);
    int CaptionAlignment() const { return m_CaptionAlignment; }
    void SetCaptionAlignment(int v);

    // Where the caption is painted (empty without a caption).
    QRect CaptionRect() const { return m_CaptionRect; }

    QSize sizeHint() const override;

    long ProcessMessage(const QString& Key, QWidget* hWnd, QEvent* Message, qxSpinTextbox::enumSubclassActions& Action,
                        bool& WantReturnMsg, long ReturnValue) override;

    QLineEdit* txtValue;

  signals:
    void Change();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void SetValue64(qint64 v);
    void CreateButtons();
    void DestroyButtons();
    void ArrangeControls();
    void Validate();
    bool KeyFiltered(QKeyEvent* key);
    int FieldHeight() const;

    qint32 m_Value = 0;
    qint32 m_Max = 2147483647;
    qint32 m_Min = -2147483647;
    qint32 m_LargeChange = 1;
    int m_TextAlignment = 1;
    int m_SpinAlignment = SpinLeft;
    int m_CaptionAlignment = LeftAlignment;
    QString m_Caption = "SpinTextbox";
    bool m_Enabled = true;
    QFont m_Font;
    QWidget* m_Buttons = nullptr;
    bool m_CaptionChanged = false;
    bool m_Arranging = false;
    int m_FieldLeft = 0;
    QRect m_CaptionRect;
};
