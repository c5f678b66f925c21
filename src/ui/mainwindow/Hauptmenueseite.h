#pragma once
// The main-menu page of the main window: seven groups of entries in a scroll container, each entry
// an icon and a label that underlines on hover. A click on an entry is `Gewaehlt`; the window
// carries the command out.
#include <QWidget>

#include <array>
#include <vector>

class QLabel;
class ScrollContainer;
class qxFrame;

class Hauptmenueseite : public QWidget {
    Q_OBJECT
  public:
    explicit Hauptmenueseite(QWidget* parent = nullptr);

    QLabel* lblHauptmenu(int index) const;
    QLabel* imgHauptmenu(int index) const;
    // The entry's label and picture, the picture greyed while disabled.
    void Eintrag_Enabled(int index, bool enabled);
    void Init_Image_ToolTipText();
    void Hauptmenue_Unterstreichen(int index, bool an);
    void Hauptmenue_AlleNichtUnterstreichen();

    ScrollContainer* scHmenu = nullptr;
    QWidget* picSeite = nullptr; // picHauptmenu(2), the page inside the scroll container
    std::array<qxFrame*, 7> qxFrame1{};

  signals:
    // A left click on an entry's label or picture.
    void Gewaehlt(int index);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Spalten_Anpassen();
    std::vector<QLabel*> m_lblHauptmenu, m_imgHauptmenu;
};
