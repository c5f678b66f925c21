#pragma once
// The row tooltips of the two report trees: while the pointer moves over a tree, the status bar
// shows the path of the row under it and, with the tooltip command (115) on, a tooltip sums the
// row up (action, reason, dates, size, attributes). The text is built only when the pointer
// reaches another row. Report texts are always shown as plain text.
#include <QPoint>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class QTimer;
class QWidget;

// The tooltip text of a folder or file row, lines joined by "\r\n". `zelltext` gives the text a
// column shows for the row (2 modified, 3 created, 4 accessed, 5 size, 6 attributes; "" for a
// hidden column); `groessenformat` is the report's size unit.
std::string ReportTooltipText(int seite, int32_t zeile, int groessenformat,
                              const std::function<std::string(int spalte)>& zelltext);

class ReportTooltips {
  public:
    // What the tooltips need of the report pane.
    class Quelle {
      public:
        virtual ~Quelle() = default;
        virtual QWidget* Baum(int index) = 0;                  // where the tooltip is shown
        virtual int32_t ZeileBei(int index, QPoint punkt) = 0; // the engine row, -1 when none
        virtual std::string Zelltext(int index, int32_t zeile, int spalte) = 0;
        virtual bool TooltipAn() = 0; // the check mark of 115
        virtual int Groessenformat() = 0;
        virtual void SetStatusBarText(const std::string& text) = 0;
    };
    enum Zustand { Abwesend, Gezeigt, Deaktiviert };

    explicit ReportTooltips(Quelle& quelle);
    ~ReportTooltips();

    // tvwR_MouseMove: the pointer at `punkt` (coordinates of tree `index`).
    void tvwR_MouseMove(int index, const QPoint& punkt);
    // Removes both tooltips (when the window closes).
    void Remove(int index);
    // A mouse press on a tree: a tooltip still to come (of either tree) is not shown; the pointer
    // reaching another row builds the next one.
    void Anhalten();

    Zustand Status(int index) const { return m_t[index].zustand; }
    int32_t Tag(int index) const { return m_t[index].tag; }
    QString Titel(int index) const { return m_t[index].titel; }
    QString Text(int index) const { return m_t[index].text; }
    // The tooltip as shown: the title bold on the first line, every text escaped, at most
    // MaxBreite pixels wide.
    QString Html(int index) const;
    int Aufbauten() const { return m_aufbauten; }

    static constexpr int Verzoegerung = 200;    // ms before the tooltip shows
    static constexpr int Sichtbar = 30000;      // ms it stays
    static constexpr int MaxBreite = 400;       // pixels

  private:
    struct Tip {
        Zustand zustand = Abwesend;
        int32_t tag = -1;
        QString titel, text;
        QPoint punkt;
        QTimer* timer = nullptr;
    };
    void Deaktivieren(int index);
    void Zeigen(int index);

    Quelle& m_q;
    std::array<Tip, 2> m_t;
    int m_aufbauten = 0;
};
