#pragma once
// A page of the profile editor as a class of its own: it arranges the controls the plain builder
// made on its page, loads its part of the editor's record into them and collects it back, follows
// the loaded values with its enabling and checks them before the editor saves. The page is no
// window: it fills the page widget it is given and lives as long as that widget. Its fields are
// the rows of the binding table it declares, each bound once to its control.
#include "profiles/AktuellesProfil.h"
#include "ui/profileeditor/PEFeld.h"

#include <QObject>
#include <QString>

#include <string>
#include <vector>

class frmPE;
class QButtonGroup;
class QCheckBox;
class QWidget;
class qxFrame;

class PESeite : public QObject {
  public:
    // The page `nummer` of `pe`, holding the rows of pages `zeilenseiten` (-1: its own), each bound
    // to its control now; the object belongs to the page widget and is known to the editor.
    PESeite(frmPE& pe, int nummer, std::vector<int> zeilenseiten = {-1});

    // Arranges the page once, when the editor is built.
    virtual void Erstellen() = 0;
    // Once every page is made: what the page adds to how its rows load and collect.
    virtual void Gebunden() {}
    // Its part of the record into its controls, in the order of the table (throws when a stored
    // value does not fit its control).
    virtual void Laden(const profiles::ProfilEinstellungen& p);
    // Its controls into `q`, in the order of the collection. False (after showing the page, the
    // field and a message naming it) when a field holds no valid value.
    virtual bool Sammeln(profiles::ProfilEinstellungen& q);
    // Its controls into `q` as they stand, without a word: a field that holds no valid value
    // keeps what `q` holds.
    void Uebernehmen(profiles::ProfilEinstellungen& q);
    const std::vector<PEFeld>& Felder() const { return m_Felder; }
    // After a profile was loaded into the controls: the enabling that follows its values.
    virtual void Geladen() {}
    // Before OK and Apply: false (after telling the user, the page shown) when a value of the
    // page cannot be saved.
    virtual bool Pruefen() { return true; }

  protected:
    // A list family of the page, loaded and collected by the page itself.
    virtual void ListeLaden(const std::string& name, const profiles::ProfilEinstellungen& p) { (void)name, (void)p; }
    virtual void ListeSammeln(const std::string& name, profiles::ProfilEinstellungen& q) { (void)name, (void)q; }
    // A special row (no setting of the record) when it is loaded.
    virtual void SonderLaden(const PEBindung::Zeile& z) { (void)z; }
    // The page's binding of field `f` (nullptr when the page holds none).
    PEFeld* Bindung(PEBindung::Feld f);
    // The control of one of the page's own fields (a mask's bit `bit`, an option group's option
    // `bit`); nullptr when the page holds no such field.
    QWidget* FeldSteuer(PEBindung::Feld f, int64_t bit = 0) const;
    template <class W> W* Steuer(PEBindung::Feld f, int64_t bit = 0) const {
        return qobject_cast<W*>(FeldSteuer(f, bit));
    }
    // The partner of one of the page's fields (the end box of a run rule, a size's unit list).
    QWidget* FeldPartner(PEBindung::Feld f) const;
    // The control of the list family `nr` (in table order) the page holds on page `seite`.
    QWidget* Listenfeld(int seite, int nr = 0) const;
    // The option group of one of the page's fields.
    QButtonGroup* Optionsgruppe(PEBindung::Feld f) const;

    QWidget* Seite() const;
    // On page `seite` of rows (a form): the rows of `inhalt` leave the form and stand in a new frame
    // `qxFrame1(index)` with the caption `text` (number `nr`), in the place of the first of them;
    // a row's caption stands after its control when `einheit` (a unit: "Tag(e)"). The frame's
    // help button is the editor's. Nullptr when the page has no form or none of the rows.
    static qxFrame* Formrahmen(QWidget* seite, int index, int nr, const char* text,
                               const std::vector<QWidget*>& inhalt, QWidget* einheit = nullptr);
    // The editor is loading a profile into the controls (handlers then only follow the values).
    bool Laedt() const;
    // The name of the edited profile (what "%P%" stands for).
    const std::string& Profilname() const;
    // The pages take their size anew after the page's content changed its height.
    void Seitengroesse() const;
    // The box `schalter` ("Passwort im Klartext anzeigen") shows the password of the page's field
    // `feld` plain or hidden; where the program forbids plain passwords it stays unticked. The
    // profile does not change.
    void Klartextschalter(QCheckBox* schalter, PEBindung::Feld feld);

    frmPE& m_pe;
    int m_nummer;

  private:
    void Binden(const std::vector<int>& seiten);
    bool Einsammeln(profiles::ProfilEinstellungen& q, bool melden);
    std::vector<PEFeld> m_Felder;
};

// A page that holds nothing but its fields; the rules that follow them live with the pages
// that govern them.
class PESeiteFelder : public PESeite {
  public:
    using PESeite::PESeite;
    void Erstellen() override {}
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
