#pragma once
// The rows of the profile picker: one root row for the profile folder, below it the profile
// groups (subfolders that hold profiles somewhere below them) and the profiles (".pas" files in
// any case), each row with a check box. At every level the groups come first, each part in text
// order. Ticking a row with children ticks or clears its whole subtree.
#include <QStandardItemModel>

#include <string>
#include <vector>

class ProfilauswahlModel : public QStandardItemModel {
    Q_OBJECT
  public:
    // The row kinds, as the role Art holds them.
    enum Art { Wurzel = 0, Ordner = 1, Profil = 2 };
    enum Rollen { ArtRolle = Qt::UserRole + 1, PfadRolle };

    explicit ProfilauswahlModel(QObject* parent = nullptr);

    // Scans the profile folder again; nothing is ticked afterwards.
    void Init_Profilliste(const std::string& profilOrdner);

    QStandardItem* WurzelZeile() const { return item(0); }
    // Every ticked row (root and groups included), in tree order.
    int Angehakt() const;
    // The ticked profiles in tree order: the path below the profile folder, "/" between folders,
    // without ".pas".
    std::vector<std::string> AngehakteProfile() const;
    // The row of a profile or group by its path below the profile folder ("g", "g/b"); nullptr
    // when there is none.
    QStandardItem* Zeile(const std::string& relativ) const;

    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  private:
    void Teilbaum(QStandardItem* zeile, Qt::CheckState zustand);
    std::string m_Ordner;
};
