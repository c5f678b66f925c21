// The data safety page: what becomes of deleted, overwritten and moved data (delete, Trash or a
// backup folder), the enabling of its frames, the preview of the backup folder and the test that
// keeps the backup folder out of every ticked source and target folder.
#include "ui/profileeditor/pages/PESeiteDatensicherheit.h"
#include "backup/BackupNamen.h"
#include "controls/layout/qxFrame/qxFrame.h"
#include "filesystem/z_Filesystem.h"
#include "platform/RunContext.h"
#include "platform/Programmlog.h"
#include "platform/z_System.h"
#include "platform/z_Translate.h"
#include "profiles/ProfilDatei.h"
#include "ui/common/Qtext.h"
#include "ui/common/Seitenbau.h"
#include "ui/common/Unicode.h"
#include "ui/common/frmFileFolderDialog.h"
#include "ui/profileeditor/PEOrdnerModel.h"
#include "ui/profileeditor/frmPE.h"
#include "ui/profileeditor/pages/PEAnordnung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTreeView>
#include <QVBoxLayout>

#include <tuple>

using z_Translate::TL;

namespace {

const char* kModul = "frmPE";

// "%P%" in any case replaced by the profile's name.
std::string ReplaceP(const std::string& text, const std::string& name) {
    std::string aus;
    for (size_t k = 0; k < text.size(); ++k) {
        if (text[k] == '%' && k + 2 < text.size() && (text[k + 1] == 'P' || text[k + 1] == 'p') &&
            text[k + 2] == '%') {
            aus += name;
            k += 2;
        } else {
            aus += text[k];
        }
    }
    return aus;
}

using PESeiten::AusFormNehmen;

// A frame without check box that holds controls below its caption.
qxFrame* Rahmen(QWidget* seite, int index, int text, const char* deutsch) {
    auto* f = new qxFrame(seite);
    f->setObjectName(QString("qxFrame1(%1)").arg(index));
    f->setProperty("Index", index);
    f->SetCaption(Q(TL(text, deutsch)));
    auto* l = new QVBoxLayout(f);
    l->setContentsMargins(10, f->fontMetrics().height() + 8, 10, 8);
    return f;
}

} // namespace

void PESeiteDatensicherheit::Erstellen() {
    QWidget* seite = m_pe.picPE[9];
    auto* form = seite ? qobject_cast<QFormLayout*>(seite->layout()) : nullptr;
    auto* txt = m_pe.Steuer<QLineEdit>(PE_FELD(Backup.Ordner));
    if (!form || !txt) return;

    // Captions of the page's own controls.
    const std::pair<int, const char*> optionen[] = {
        {913, "Daten löschen"},
        {912, "lokale Daten in den Papierkorb verschieben"},
        {911, "Daten in einen Backupordner verschieben"}};
    for (int i = 0; i < 3; ++i)
        if (auto* o = m_pe.Steuer<QRadioButton>(QString("optDatenLoeschen(%1)").arg(i)))
            o->setText(Q(TL(optionen[i].first, optionen[i].second)));
    const std::pair<int, const char*> welche[] = {{2613, "Daten die gelöscht werden"},
                                                  {2614, "Daten die überschrieben werden"},
                                                  {2615, "Daten die verschoben werden"},
                                                  {3159, "Sicherungsgenerationen"}};
    auto* f23 = Rahmen(seite, 23, 2616, "Welche Daten sollen gesichert werden?");
    for (int i = 0; i < 4; ++i)
        if (auto* c = m_pe.Steuer<QCheckBox>(QString("chkDatensicherheitWelcheSichern(%1)").arg(i))) {
            c->setText(Q(TL(welche[i].first, welche[i].second)));
            f23->layout()->addWidget(AusFormNehmen(form, c));
        }
    const std::tuple<int, int, const char*> rahmen[] = {
        {68, 2848, "Unterordner im Backupordner erstellen"},
        {69, 908, "gesicherte Dateien in eine Zipdatei komprimieren"},
        {70, 909, "Generationen"}};
    for (const auto& [r, t, d] : rahmen)
        if (auto* f = m_pe.Steuer<qxFrame>(QString("qxFrame1(%1)").arg(r))) {
            f->SetCaption(Q(TL(t, d)));
            auto* l = new QGridLayout(f);
            l->setContentsMargins(10, f->fontMetrics().height() + 8, 10, 8);
        }
    // Each frame holds its own controls.
    auto inRahmen = [&](int r, const char* name, int zeile, int spalte) {
        auto* f = m_pe.Steuer<qxFrame>(QString("qxFrame1(%1)").arg(r));
        QWidget* w = m_pe.Steuerelement(name);
        if (f && w) static_cast<QGridLayout*>(f->layout())->addWidget(AusFormNehmen(form, w), zeile, spalte);
    };
    inRahmen(68, "cboBackupordnerUnterordner", 0, 0);
    inRahmen(69, "cboBackupordnerZipdatei", 0, 0);
    inRahmen(70, "optBackupGenerationen(0)", 0, 0);
    inRahmen(70, "stbAlle(0)", 0, 1);
    inRahmen(70, "optBackupGenerationen(1)", 1, 0);
    inRahmen(70, "stbAlle(1)", 1, 1);
    if (auto* f70 = m_pe.Steuer<qxFrame>(PE_FELD(Backup.Generationen.Aktiv))) {
        const std::tuple<int, int, const char*> einheiten[] = {{0, 2784, "Backups"}, {14, 3649, "Tage"}};
        int z = 0;
        for (const auto& [i, t, d] : einheiten) {
            auto* l = new QLabel(Q(TL(t, d)), f70);
            l->setObjectName(QString("Label1(%1)").arg(i));
            l->setProperty("Index", i);
            static_cast<QGridLayout*>(f70->layout())->addWidget(l, z++, 2);
            m_pe.Registrieren(l);
        }
        for (int i = 0; i < 2; ++i)
            if (auto* o = m_pe.Steuer<QRadioButton>(QString("optBackupGenerationen(%1)").arg(i))) {
                o->setText({});
                Seitenbau::Fokusmarke(o);
            }
        static_cast<QGridLayout*>(f70->layout())->setColumnStretch(1, 1);
    }
    auto* f39 = Rahmen(seite, 39, 2847, "Backupordner");
    m_pe.Registrieren(f23);
    m_pe.Registrieren(f39);

    // The folder box: the chooser, the file manager and the preview beside and below it.
    auto* zeile = new QWidget(f39);
    auto* zl = new QHBoxLayout(zeile);
    zl->setContentsMargins(0, 0, 0, 0);
    zl->addWidget(AusFormNehmen(form, txt), 1);
    auto* waehlen = new QPushButton("...", zeile);
    waehlen->setObjectName("cmdBackupOrdner");
    waehlen->setToolTip(Q(TL(1568, "Ordner auswählen")));
    auto* oeffnen = new QPushButton(zeile);
    oeffnen->setObjectName("cmdBackupordnerExplorer");
    oeffnen->setIcon(QIcon::fromTheme("folder-open"));
    oeffnen->setToolTip(Q(TL(1569, "Ordner öffnen")));
    zl->addWidget(waehlen);
    zl->addWidget(oeffnen);
    f39->layout()->addWidget(zeile);
    auto* anmeldung = new QWidget(f39);
    auto* al = new QFormLayout(anmeldung);
    al->setContentsMargins(0, 0, 0, 0);
    if (QWidget* w = m_pe.Steuerelement(PE_FELD(Backup.OrdnerLogin)))
        al->addRow(Q(TL(3077, "Benutzer:")), AusFormNehmen(form, w));
    if (QWidget* w = m_pe.Steuerelement(PE_FELD(Backup.OrdnerPW)))
        al->addRow(Q(TL(3076, "Passwort:")), AusFormNehmen(form, w));
    auto* klartext = new QCheckBox(Q(TL(3073, "Passwort im Klartext anzeigen")), f39);
    klartext->setObjectName("chkPasswortKlartext(2)");
    klartext->setProperty("Index", 2);
    al->addRow(QString(), klartext);
    Klartextschalter(klartext, PE_FELD(Backup.OrdnerPW));
    f39->layout()->addWidget(anmeldung);
    auto* vorschau = new QLabel("-", f39);
    vorschau->setObjectName("Label1(82)");
    vorschau->setProperty("Index", 82);
    vorschau->setTextInteractionFlags(Qt::TextSelectableByMouse);
    f39->layout()->addWidget(vorschau);
    auto* papierkorb = new QPushButton(Q(TL(1689, "&Eigenschaften")), seite);
    papierkorb->setObjectName("cmdPapierkorbEigenschaften");
    // Heading, the three choices with the Trash's button, then the two frames.
    auto* kopf =
        new QLabel(Q(TL(914, "Sicherung von Daten die bei einem Kopiervorgang gelöscht, verschoben oder "
                             "überschrieben werden")),
                   seite);
    kopf->setObjectName("Label1(23)");
    kopf->setWordWrap(true);
    int n = 0;
    form->insertRow(n++, kopf);
    for (int i = 0; i < 3; ++i)
        if (QWidget* o = m_pe.Steuerelement(QString("optDatenLoeschen(%1)").arg(i)))
            form->insertRow(n++, AusFormNehmen(form, o));
    form->insertRow(n++, papierkorb);
    form->insertRow(n++, f23);
    form->insertRow(n++, f39);
    for (int r : {68, 69, 70})
        if (QWidget* f = m_pe.Steuerelement(QString("qxFrame1(%1)").arg(r))) form->insertRow(n++, AusFormNehmen(form, f));
    m_pe.Registrieren(waehlen);
    m_pe.Registrieren(oeffnen);
    m_pe.Registrieren(vorschau);
    m_pe.Registrieren(papierkorb);

    Verbinden();
}

void PESeiteDatensicherheit::Verbinden() {
    auto* txt = m_pe.Steuer<QLineEdit>(PE_FELD(Backup.Ordner));
    auto* waehlen = m_pe.Steuer<QPushButton>("cmdBackupOrdner");
    auto* oeffnen = m_pe.Steuer<QPushButton>("cmdBackupordnerExplorer");
    auto* papierkorb = m_pe.Steuer<QPushButton>("cmdPapierkorbEigenschaften");
    if (!txt || !waehlen || !oeffnen || !papierkorb) return;
    // A folder path: no wildcard, redirection or quote characters.
    txt->setValidator(new QRegularExpressionValidator(QRegularExpression(R"([^*?<>|"]*)"), txt));
    for (const char* name : {"cboBackupordnerUnterordner", "cboBackupordnerZipdatei"})
        if (auto* c = m_pe.Steuer<QComboBox>(name)) {
            c->setValidator(new QRegularExpressionValidator(QRegularExpression(R"([^\\/:*?<>|]*)"), c));
            QObject::connect(c, &QComboBox::currentTextChanged, this, [this] { ShowBackupordner(); });
        }

    for (int i = 0; i < 3; ++i)
        if (auto* o = m_pe.Steuer<QRadioButton>(QString("optDatenLoeschen(%1)").arg(i)))
            QObject::connect(o, &QRadioButton::toggled, this, [this, i](bool an) {
                if (an) optDatenLoeschen_Click(i);
            });
    for (int r : {68, 69, 70})
        if (auto* f = m_pe.Steuer<qxFrame>(QString("qxFrame1(%1)").arg(r)))
            QObject::connect(f, &qxFrame::Click, this, [this, f, r] {
                SetBackupordnerOptionen();
                if (r != 70) ShowBackupordner();
                // Generations delete old backups: only the program's own data may lie there.
                if (r == 70 && f->Value() == 1 && !Laedt())
                    Unicode::MsgBoxW(TL(3235,
                                        "Achten Sie darauf, dass sich innerhalb des festgelegten Backupordners nur "
                                        "Sicherungsdaten von Tolvane befinden,%!da andere Daten ansonsten gelöscht "
                                        "werden können."),
                                     Unicode::vbInformation, TL(3236, "WICHTIGER HINWEIS"));
            });
    QObject::connect(txt, &QLineEdit::textChanged, this, [this] { ShowBackupordner(); });
    // Leaving the box with a folder that overlaps a source or target keeps the focus in it.
    QObject::connect(txt, &QLineEdit::editingFinished, this, [this, txt] {
        if (Laedt() || !txt->isModified()) return;
        txt->setModified(false);
        if (IsBackupordnerOK(S(txt->text()))) return;
        // A click on OK or Apply that moved the focus out of the box does not tell it twice.
        txt->setProperty("Abgelehnt", txt->text());
        txt->setProperty("AbgelehntUm", QDateTime::currentMSecsSinceEpoch());
        txt->setFocus();
    });

    QObject::connect(waehlen, &QPushButton::clicked, this, [this, txt] {
        try {
            frmFileFolderDialog d(&m_pe);
            d.m_Ordnervorgabe =
                ReplaceP(z_System::ReplaceSystemvariablen(S(txt->text()), true), m_pe.m_sProfilname);
            d.m_IniDatei = Ctx().IniDatei;
            if (d.exec() != QDialog::Accepted || d.m_Items.Count() == 0) return;
            const std::string gewaehlt = d.m_Items.Item(1);
            if (gewaehlt.empty() || !IsBackupordnerOK(gewaehlt)) return;
            txt->setText(Q(gewaehlt));
            m_pe.ProfilGeaendert();
        } catch (const std::exception& e) {
            modMain::FehlerReport("cmdBackupordner_Click", kModul, e);
        }
    });
    QObject::connect(oeffnen, &QPushButton::clicked, this, [this, txt] {
        try {
            const std::string ordner =
                ReplaceP(z_System::ReplaceSystemvariablen(S(txt->text()), true), m_pe.m_sProfilname);
            if (ordner.empty()) return;
            // A folder the first run makes is not there yet: said, rather than nothing happening.
            if (!z_Filesystem::xExistFolder_W(ordner)) {
                Unicode::MsgBoxW(TL(20055, "Der Ordner '%1' ist nicht vorhanden.", ordner), Unicode::vbInformation, {},
                                 &m_pe);
                return;
            }
            z_Filesystem::xExploreFolderW(ordner);
        } catch (const std::exception& e) {
            modMain::FehlerReport("cmdBackupordnerExplorer_Click", kModul, e);
        }
    });
    // The desktop's Trash.
    QObject::connect(papierkorb, &QPushButton::clicked, this, [] {
        try {
            z_Filesystem::xShellExecuteW("open", "trash:///", "", "", 1, false);
        } catch (const std::exception& e) {
            modMain::FehlerReport("cmdPapierkorbEigenschaften_Click", kModul, e);
        }
    });
}

void PESeiteDatensicherheit::optDatenLoeschen_Click(int index) {
    try {
        auto an = [this](const QString& name, bool wert) {
            if (QWidget* w = m_pe.Steuerelement(name)) w->setEnabled(wert);
        };
        auto haken = [this](int i) {
            return m_pe.Steuer<QCheckBox>(QString("chkDatensicherheitWelcheSichern(%1)").arg(i));
        };
        // While loading, the values come from the file; only the enabling follows them.
        const bool laden = Laedt();
        an("qxFrame1(23)", index != 0);
        for (int i = 0; i < 4; ++i) {
            QCheckBox* c = haken(i);
            if (!c) continue;
            c->setEnabled(index == 2 || (index == 1 && i != 2));
            if (laden) continue;
            if (index == 0 || (index == 1 && i == 2)) c->setChecked(false);
            if (index != 0 && i < 2) c->setChecked(true);
        }
        const bool b = index == 2;
        for (const char* name :
             {"txtBackupordner", "txtLogin", "txtPW", "chkPasswortKlartext(2)", "Label1(67)", "Label1(69)",
              "cmdBackupOrdner", "cmdBackupordnerExplorer", "qxFrame1(68)", "Label1(82)", "qxFrame1(39)",
              "qxFrame1(70)", "qxFrame1(69)"})
            an(name, b);
        if (!b && !laden)
            for (int r : {68, 69, 70})
                if (auto* f = m_pe.Steuer<qxFrame>(QString("qxFrame1(%1)").arg(r))) f->SetValue(0);
        an("cmdPapierkorbEigenschaften", index == 1);
        SetBackupordnerOptionen();
        if (laden) return;
        m_pe.Controls_Ueberpruefen();
        m_pe.ProfilGeaendert();
    } catch (const std::exception& e) {
        modMain::FehlerReport("optDatenLoeschen_Click", kModul, e, {std::to_string(index)});
    }
}

void PESeiteDatensicherheit::SetBackupordnerOptionen() {
    try {
        auto rahmen = [this](int r) { return m_pe.Steuer<qxFrame>(QString("qxFrame1(%1)").arg(r)); };
        auto gesetzt = [&](int r) { return rahmen(r) && rahmen(r)->Value() != 0; };
        auto frei = [&](int r) { return rahmen(r) && rahmen(r)->isEnabled(); };
        auto an = [this](const QString& name, bool wert) {
            if (QWidget* w = m_pe.Steuerelement(name)) w->setEnabled(wert);
        };
        auto* backup = m_pe.Steuer<QRadioButton>(PE_FELD(Backup.DatenLoeschen), 2);
        an("cboBackupordnerUnterordner", frei(68) && gesetzt(68) && backup && backup->isChecked());
        an("cboBackupordnerZipdatei", frei(69) && gesetzt(69));
        const QStringList generationen = {"stbAlle(0)",
                                          "stbAlle(1)",
                                          "Label1(0)",
                                          "Label1(14)",
                                          "optBackupGenerationen(0)",
                                          "optBackupGenerationen(1)"};
        const bool g = gesetzt(70);
        for (const QString& n : generationen)
            an(n, g);
        if (g && !gesetzt(69) && !gesetzt(68)) {
            // Generations by age need a folder or a ZIP file per run.
            if (auto* o = m_pe.Steuer<QRadioButton>(PE_FELD(Backup.Generationen.Typ), 0)) o->setChecked(true);
            for (const char* n : {"optBackupGenerationen(1)", "Label1(14)", "stbAlle(1)"})
                an(n, false);
        }
    } catch (const std::exception& e) {
        modMain::FehlerReport("SetBackupordnerOptionen", kModul, e);
    }
}

void PESeiteDatensicherheit::ShowBackupordner() {
    try {
        auto* l = m_pe.Steuer<QLabel>("Label1(82)");
        auto* txt = m_pe.Steuer<QLineEdit>(PE_FELD(Backup.Ordner));
        if (!l || !txt) return;
        auto* f68 = m_pe.Steuer<qxFrame>(PE_FELD(Backup.OrdnerUnterordner));
        auto* f69 = m_pe.Steuer<qxFrame>(PE_FELD(Backup.Zippen));
        auto* unter = m_pe.Steuer<QComboBox>(PE_FELD(Backup.OrdnerUnterordnerText));
        auto* zip = m_pe.Steuer<QComboBox>(PE_FELD(Backup.ZippenDateiname));
        const std::string zipMuster = f69 && f69->Value() != 0 && zip ? S(zip->currentText()) : std::string();
        l->setText(Q(modGlobalFunctions::BuildBackupordner(
            m_pe.m_sProfilname, S(txt->text()), static_cast<uint8_t>(f68 && f68->Value() != 0 ? 1 : 0),
            unter ? S(unter->currentText()) : std::string(), zipMuster)));
    } catch (const std::exception& e) {
        modMain::FehlerReport("ShowBackupordner", kModul, e);
    }
}

bool PESeiteDatensicherheit::IsBackupordnerOK(const std::string& pfad) {
    try {
        if (pfad.find_first_not_of(" \t") == std::string::npos) return true;
        // The folder as the run forms it: placeholders expanded, "%P%" the profile's name.
        const std::string ordner = modGlobalFunctions::BuildBackupordner(m_pe.m_sProfilname, pfad, 0, "", "");
        // Nothing left to compare (the run itself refuses a folder it cannot form).
        if (ordner.empty()) return true;
        auto zeilen = [this](int liste) {
            std::vector<modGlobalFunctions::OrdnerZeile> z;
            for (int r = 0; r < m_pe.m_Ordner[liste]->rowCount(); ++r) {
                const PEOrdnerModel::Eintrag e = m_pe.m_Ordner[liste]->Zeile(r);
                z.push_back({e.Pfad, e.Aktiv});
            }
            return z;
        };
        std::string treffer =
            modGlobalFunctions::CheckForDoublePath(zeilen(0), -1, ordner, true, false, -1, false);
        if (treffer.empty()) {
            // With the source folder made inside the target, a backup folder inside it is fine.
            auto* innen = m_pe.Steuer<QCheckBox>(PE_FELD(Ordneroptionen.QuelleImZielErstellen));
            treffer = modGlobalFunctions::CheckForDoublePath(zeilen(1), -1, ordner, true,
                                                             innen && innen->isChecked(), -1, false);
        }
        if (treffer.empty()) return true;
        Unicode::MsgBoxW(TL(1706,
                            "Der Backupordner '%1' überschneidet sich mit dem Quell- oder Zielordner '%2'!",
                            pfad, treffer),
                         Unicode::vbInformation, {}, &m_pe);
        return false;
    } catch (const std::exception& e) {
        modMain::FehlerReport("IsBackupordnerOK", kModul, e, {pfad});
        return false;
    }
}

bool PESeiteDatensicherheit::Backupordner_Pruefen() {
    auto* backup = m_pe.Steuer<QRadioButton>(PE_FELD(Backup.DatenLoeschen), 2);
    auto* txt = m_pe.Steuer<QLineEdit>(PE_FELD(Backup.Ordner));
    if (!backup || !txt || !backup->isChecked()) return true;
    const bool gemeldet =
        txt->property("Abgelehnt").toString() == txt->text() &&
        QDateTime::currentMSecsSinceEpoch() - txt->property("AbgelehntUm").toLongLong() < 1000;
    txt->setProperty("Abgelehnt", QVariant());
    if (!gemeldet && IsBackupordnerOK(S(txt->text()))) return true;
    m_pe.GeheZuSeite(9);
    txt->setFocus();
    return false;
}

void PESeiteDatensicherheit::Geladen() {
    for (int i = 0; i < 3; ++i)
        if (auto* o = m_pe.Steuer<QRadioButton>(QString("optDatenLoeschen(%1)").arg(i)); o && o->isChecked())
            optDatenLoeschen_Click(i);
}
