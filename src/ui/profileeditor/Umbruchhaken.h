#pragma once
// A check box whose caption wraps onto further lines when its row is narrower than the caption,
// so a long option text never widens a page beyond the editor. It stays a QCheckBox (name, text,
// accessible name, keys); a click anywhere on the caption toggles it, as on a plain check box.
#include <QCheckBox>

class Umbruchhaken : public QCheckBox {
    Q_OBJECT
  public:
    explicit Umbruchhaken(const QString& text, QWidget* eltern = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override;

  protected:
    void paintEvent(QPaintEvent*) override;
    bool hitButton(const QPoint& pos) const override;

  private:
    // The size of the whole box when the caption may use `textbreite` pixels.
    QSize Groesse(int textbreite) const;
    int Rand() const; // what the box adds to the caption's width (indicator, spacing)
};
