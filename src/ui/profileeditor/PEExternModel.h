#pragma once
// The rows of the editor's drive-link grid tvwLW and of its two service grids lvwService(0)
// (profile start) and lvwService(1) (profile end). What a row keeps but does not show (the
// stored letter, the folder, user and plain password of a link, the link made by "Verbinden";
// the user, password and action code of a service) are named roles of its first cell.
#include <QStandardItemModel>

#include <array>
#include <cstdint>
#include <string>

class PELaufwerkModel : public QStandardItemModel {
    Q_OBJECT
  public:
    static constexpr int RolleLwb = Qt::UserRole + 1, RollePfad = Qt::UserRole + 2,
                         RolleUser = Qt::UserRole + 3, RollePw = Qt::UserRole + 4,
                         RolleVerknuepft = Qt::UserRole + 5;
    // Columns: "Nr." with the tick, "Laufwerk", "Ordner", "Benutzername", "Passwort".
    explicit PELaufwerkModel(QObject* parent = nullptr);

    struct Eintrag {
        std::string Lwb, Pfad, User, Pw;
        bool Aktiv = true;
    };
    void Leeren();
    // Appends a row numbered after the last; its row.
    int Anhaengen(const Eintrag& e);
    // Rewrites the letter, folder, user and password of a row (masked); tick, number and link stay.
    void Setzen(int row, const Eintrag& e);
    Eintrag Zeile(int row) const;
    void Entfernen(int row);
    // The name "Verbinden" linked for the row ("" none).
    std::string Verknuepft(int row) const;
    void SetVerknuepft(int row, const std::string& name);
    // Column 5 for every row: " pw " in plain text or " *** " masked; empty without a password.
    void Klartext(bool an);

  private:
    void Nummerieren();
};

class PEDienstModel : public QStandardItemModel {
    Q_OBJECT
  public:
    static constexpr int RolleUser = Qt::UserRole + 1, RollePw = Qt::UserRole + 2,
                         RolleAktion = Qt::UserRole + 3;
    // Columns: "Dienst" with the tick, "Computer", "Aktion", the five run kinds, "Name".
    PEDienstModel(const std::array<std::string, 3>& aktionen, QObject* parent = nullptr);

    struct Eintrag {
        std::string Anzeige, Computer, Dienst, User, Pw;
        uint8_t Aktion = 0;
        std::string Vorgang = "-----"; // "+"/"-" for KVG, KVS, KVA, SCH, KZ
        bool Aktiv = true;
    };
    void Leeren();
    int Anhaengen(const Eintrag& e);
    // Rewrites everything but the tick.
    void Setzen(int row, const Eintrag& e);
    Eintrag Zeile(int row) const;
    // Row a takes the place of row b (b = a ± 1), cells and hidden values with it.
    void Tauschen(int a, int b);
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

  private:
    std::array<std::string, 3> m_Aktionen;
};
