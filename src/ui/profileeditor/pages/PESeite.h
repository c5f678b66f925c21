#pragma once
// A page of the profile editor as a class of its own: it arranges the controls the plain builder
// made on its page, follows the values the editor loaded into them with its enabling and checks
// them before the editor saves. The page is no window: it fills the page widget it is given and
// lives as long as that widget. The values themselves travel between the editor's record and the
// controls through the binding table, for every page alike.
#include <QObject>
#include <QString>

class frmPE;
class QWidget;

class PESeite : public QObject {
  public:
    // The page `nummer` of `pe`; the object belongs to the page widget.
    PESeite(frmPE& pe, int nummer);

    // Arranges the page once, when the editor is built.
    virtual void Erstellen() = 0;
    // After a profile was loaded into the controls: the enabling that follows its values.
    virtual void Geladen() {}
    // Before OK and Apply: false (after telling the user, the page shown) when a value of the
    // page cannot be saved.
    virtual bool Pruefen() { return true; }

  protected:
    QWidget* Seite() const;
    // The editor is loading a profile into the controls (handlers then only follow the values).
    bool Laedt() const;
    // The pages take their size anew after the page's content changed its height.
    void Seitengroesse() const;
    // The box `schalter` ("Passwort im Klartext anzeigen") shows the password of field `feld`
    // plain or hidden; where the program forbids plain passwords it stays unticked. The profile
    // does not change.
    void Klartextschalter(const QString& schalter, const QString& feld);

    frmPE& m_pe;
    int m_nummer;
};

// While it lives, the editor counts as loading: what the pages set marks nothing changed. The
// flag is given back on every way out, also after an error.
class Stillhalten {
  public:
    explicit Stillhalten(bool& flag) : m_flag(flag), m_vorher(flag) { m_flag = true; }
    ~Stillhalten() { m_flag = m_vorher; }
    Stillhalten(const Stillhalten&) = delete;
    Stillhalten& operator=(const Stillhalten&) = delete;

  private:
    bool& m_flag;
    bool m_vorher;
};
