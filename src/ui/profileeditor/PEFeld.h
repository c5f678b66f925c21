#pragma once
// A control of a page bound to one row of the binding table: the row, the control of the kind the
// row names and, where the row has one, its partner (the end box of a run rule, the unit list of a
// size, the box whose tick frees a dependent box). The page binds its rows once when the editor
// is built; loading and collecting then reach the controls through these pointers.
#include "profiles/AktuellesProfil.h"
#include "ui/profileeditor/PEBindung.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>

class QButtonGroup;

class PEFeld {
  public:
    // `w` the row's control (for option groups: nullptr, the group in `gruppe`), `zweites` the
    // partner or nullptr.
    PEFeld(const PEBindung::Zeile& z, QWidget* w, QWidget* zweites, QButtonGroup* gruppe);

    const PEBindung::Zeile& Zeile() const { return *m_z; }
    QWidget* Widget() const { return m_w; }
    QButtonGroup* Gruppe() const { return m_gruppe; }
    QWidget* Zweites() const { return m_zweites; }

    // The stored value into the control; throws when the control is missing or cannot show it.
    // Lists and special rows are the page's own and are left alone.
    void Laden(const profiles::ProfilEinstellungen& p) const;
    // The control's value into `q`: "" when taken, else the message for the user (`seite` is the
    // caption of the page the field is on). A bit row adds its bit to the mask the page cleared.
    std::string Sammeln(profiles::ProfilEinstellungen& q, const std::string& seite) const;

    // Only where this holds is the row loaded (its control otherwise keeps what it shows).
    std::function<bool(const profiles::ProfilEinstellungen&)> LadenWenn;
    // Runs before an option group is loaded whose stored option is already the chosen one.
    std::function<void(int)> SchonGewaehlt;
    // A check box row collected as 0 where this does not hold.
    std::function<bool(const profiles::ProfilEinstellungen&)> GiltWenn;

  private:
    const PEBindung::Zeile* m_z;
    // A page may put a view of its own in place of the builder's control and delete that one:
    // the field then holds no control rather than a dangling one.
    QPointer<QWidget> m_w;
    QPointer<QWidget> m_zweites;
    QButtonGroup* m_gruppe;
};
