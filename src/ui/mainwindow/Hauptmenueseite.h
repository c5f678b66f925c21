#pragma once
// The main-menu page of the main window: seven groups of entries in a scroll container, each entry
// an icon and a label that underlines on hover. A click on an entry is `Gewaehlt`; the window
// carries the command out. The groups stand in the design's three columns where the pane is wide
// enough, else they flow, in their order, into the columns the pane's width holds, so that the
// page scrolls only downwards.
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
    // The columns the groups stand in now (3, 2 or 1).
    int Spalten() const { return m_Spalten; }

  signals:
    // A left click on an entry's label or picture.
    void Gewaehlt(int index);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Spalten_Anpassen();
    // Places the groups in as many columns as the container's width holds and sizes the page.
    void Anordnen();
    std::vector<QLabel*> m_lblHauptmenu, m_imgHauptmenu;
    std::array<int, 7> m_Inhalt{}; // each group's width in pixels, as its entries need it
    std::array<int, 7> m_Breite{}; // the same, at least the design's
    int m_Spalten = 3;
};
