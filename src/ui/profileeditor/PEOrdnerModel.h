#pragma once
// The rows of the editor's source and target folder grids (lvwOrdner(0) and (1)): the tick and
// the path in column 0; for sources the two exclusion boxes; the user; one "*" per character of
// the password, which itself is held only in a hidden role of the row.
#include <QStandardItemModel>

#include <string>

class PEOrdnerModel : public QStandardItemModel {
    Q_OBJECT
  public:
    // The password of a row, held in column 0.
    static constexpr int PasswortRolle = Qt::UserRole + 1;
    explicit PEOrdnerModel(bool quelle, QObject* parent = nullptr);

    struct Eintrag {
        std::string Pfad;
        bool Aktiv = true;
        bool OhneUnterordner = false, OhneDateien = false; // sources only
        std::string Benutzer{}, Passwort{};
    };
    bool Quelle() const { return m_quelle; }
    void Leeren();
    void Anhaengen(const Eintrag& e);
    // Writes `e` over the cells of row `row`.
    void Setzen(int row, const Eintrag& e);
    Eintrag Zeile(int row) const;
    int AktivAnzahl() const;
    // Columns: path, (exclude subfolders, exclude first-level files,) user, password.
    int BenutzerSpalte() const { return m_quelle ? 3 : 1; }
    int PasswortSpalte() const { return m_quelle ? 4 : 2; }

  private:
    bool m_quelle;
};
