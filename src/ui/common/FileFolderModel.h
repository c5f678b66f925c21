#pragma once
// The chooser's tree model: the file system (QFileSystemModel, loaded in the background) with
// check boxes whose states this proxy holds. A ticked folder stands for its whole subtree: the
// entries below it show as ticked and cannot be unticked on their own. Symbolic links are shown
// in italics with their target as tooltip.
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QStringList>

#include <memory>

class QAbstractFileIconProvider;

class FileFolderModel : public QIdentityProxyModel {
    Q_OBJECT
public:
    explicit FileFolderModel(QObject* parent = nullptr);
    ~FileFolderModel() override;

    QFileSystemModel* Dateisystem() const { return m_Fs; }
    void SetCheckboxes(bool an);
    bool Checkboxes() const { return m_Checkboxes; }
    // Each tick stands alone: a ticked folder ticks nothing below it and leaves the ticks there.
    void SetEinzeln(bool an) { m_Einzeln = an; }

    QString Pfad(const QModelIndex& index) const;
    QModelIndex IndexVon(const QString& pfad) const;

    // Ticks or unticks a path; false when an ancestor is ticked (it already stands for it).
    bool Ankreuzen(const QString& pfad, bool an);
    // The ticked paths in the order they were ticked.
    const QStringList& Angekreuzt() const { return m_Angekreuzt; }
    bool IstAngekreuzt(const QString& pfad) const;  // itself or an ancestor

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    void Neuzeichnen(const QModelIndex& index);
    std::unique_ptr<QAbstractFileIconProvider> m_Symbole;
    QFileSystemModel* m_Fs;
    bool m_Checkboxes = false;
    bool m_Einzeln = false;
    QStringList m_Angekreuzt;
};
