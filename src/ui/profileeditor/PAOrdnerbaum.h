#pragma once
// The folder trees of the new-profile wizard (sources, targets, folders to leave out, files):
// one class over the chooser's FileFolderModel, which loads the file system in the background
// and holds the ticks. Above the file system stands the node "Computer" (no path) with "/", the
// home folder and the mounted volumes. Each tick stands alone, and NodeChecked comes only for
// the user's ticks (a click on the box or the space key), never for the program's.
#include <QAbstractItemModel>
#include <QHash>
#include <QPersistentModelIndex>
#include <QStringList>
#include <QTreeView>

#include <functional>
#include <utility>
#include <vector>

class FileFolderModel;

class PAOrdnerbaumModel : public QAbstractItemModel {
    Q_OBJECT
  public:
    explicit PAOrdnerbaumModel(QObject* parent = nullptr);
    ~PAOrdnerbaumModel() override;

    FileFolderModel* Quelle() const { return m_Quelle; }
    // The entries below "Computer": display name and folder path.
    void SetEintraege(const std::vector<std::pair<QString, QString>>& eintraege);
    // The node's full path; "" for "Computer".
    QString Pfad(const QModelIndex& index) const;
    QModelIndex Computer() const;
    // A folder (or "Computer"), not a file.
    bool IstOrdner(const QModelIndex& index) const;
    // The node of `pfad` below the nearest entry that holds it (invalid when none does).
    QModelIndex IndexVon(const QString& pfad) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  signals:
    // The user ticked or unticked the node (its check box through the view).
    void NodeChecked(const QModelIndex& index);
    // Rows `first` to `last` were added below `parent` (the background loading of a folder).
    void OnAfterNodeAdd(const QModelIndex& parent, int first, int last);

  private:
    // A node of the tree. Only "Computer", the entries and the nodes whose rows were asked for
    // hold a persistent index into the file model: one per row would make every sort of a large
    // folder crawl. A row's place comes from its parent.
    struct Knoten {
        int eintrag;        // -1: "Computer"
        Knoten* eltern;     // nullptr for "Computer"
        const void* zeiger; // the file model's node
        QPersistentModelIndex quelle;
    };
    enum class Art { Nichts, Einzeln, Layout };
    Knoten* Holen(int eintrag, Knoten* eltern, const QModelIndex& quelle) const;
    Knoten* KnotenVon(const QModelIndex& index) const;
    QModelIndex IndexFuer(Knoten* k) const;
    QModelIndex QuelleVon(const QModelIndex& index) const;
    // The node of `quelle` below entry `eintrag`; without `erzwingen` only when its parent's rows
    // were asked for (else no view knows the row).
    QModelIndex VonQuelle(int eintrag, const QModelIndex& quelle, bool erzwingen) const;
    // The tree's nodes of a file model folder whose rows were asked for.
    QModelIndexList ElternVon(const QModelIndex& quelle) const;
    void Vorher();
    void Nachher();
    void Wurzeln();
    void Leeren();

    FileFolderModel* m_Quelle;
    std::vector<std::pair<QString, QString>> m_Eintraege;
    std::vector<QPersistentModelIndex> m_Wurzeln;
    std::vector<Knoten*> m_EintragKnoten;
    mutable QHash<QPair<int, quintptr>, Knoten*> m_Knoten;
    mutable Knoten m_ComputerKnoten{-1, nullptr, nullptr, {}};
    std::vector<Art> m_Offen;
    int m_Aendern = 0;
};

class PAOrdnerbaum : public QTreeView {
    Q_OBJECT
  public:
    explicit PAOrdnerbaum(QWidget* parent = nullptr);

    PAOrdnerbaumModel* Model() const { return m_Model; }
    FileFolderModel* Dateimodell() const;

    // Files besides folders (the file tree).
    void SetShowFiles(bool an);
    bool ShowFiles() const { return m_ShowFiles; }
    // Renaming of nodes (the source and target trees).
    void SetAllowNodeRenaming(bool an);
    // A right click on a node selects it and shows the file manager menu of its folder.
    void SetShowContextMenus(bool an);

    // Selects the node of `pfad`, loading the nodes along it; false when no entry holds it.
    bool SelectNode(const QString& pfad);
    // The node of `pfad` (invalid when none).
    QModelIndex GetNode(const QString& pfad) const;
    QString Pfad(const QModelIndex& index) const;
    QString SelectedPath() const;
    QModelIndex SelectedNode() const { return currentIndex(); }
    // The program's tick (no NodeChecked).
    void SetChecked(const QString& pfad, bool an);
    bool IsChecked(const QString& pfad) const;
    // The ticked paths in the order they were ticked (FirstCheckedNode, NextCheckedNode).
    QStringList CheckedNodes() const;
    // Back to the start: everything collapsed, "Computer" open and selected.
    void ResetToDesktop();
    // Creates `name` below the selected folder, selects its node and opens its name for editing
    // when `editNow`. False (nothing made) when the folder cannot be created.
    bool CreateNewFolder(const QString& name, bool editNow);

    // Decides which file nodes are shown (the file tree: files inside the ticked sources only).
    std::function<bool(const QString& pfad)> DateiZeigen;
    // Applies DateiZeigen again to every loaded file node.
    void DateienPruefen();

  signals:
    void NodeChecked(const QString& pfad, bool an);
    void OnAfterNodeRename(const QString& pfad);

  private:
    void Pruefen(const QModelIndex& parent, int von = 0, int bis = -1);
    PAOrdnerbaumModel* m_Model;
    bool m_ShowFiles = false;
};
