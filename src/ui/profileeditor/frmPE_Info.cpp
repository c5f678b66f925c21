// The info page: the profile's icon (chosen, dropped, removed; written on saving) and the list
// of the scheduler tasks that start the profile, read from the task files.
#include "ui/profileeditor/frmPE.h"

#include "controls/layout/qxFrame/qxFrame.h"
#include "filesystem/z_Filesystem.h"
#include "platform/DateSerial.h"
#include "platform/Programmlog.h"
#include "platform/RunContext.h"
#include "platform/Zahltext.h"
#include "platform/VbFormat.h"
#include "platform/z_INI.h"
#include "platform/z_Translate.h"
#include "scheduler/Beschreibung.h"
#include "scheduler/TaskDatei.h"
#include "ui/common/Bilder.h"
#include "ui/common/Qtext.h"
#include "ui/common/Unicode.h"
#include "ui/common/cCommonDialog.h"
#include "ui/profileeditor/TasklisteModel.h"

#include <QDir>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QSaveFile>
#include <QTreeView>
#include <QUrl>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace fs = std::filesystem;
using z_Translate::TL;

namespace {

// The icon file beside the profile file.
std::string Symboldatei(const std::string& profilpfad) {
    return profilpfad.size() >= 4 ? profilpfad.substr(0, profilpfad.size() - 4) + ".ico"
                                  : profilpfad + ".ico";
}

// The first image of an ICO or BMP file (told by content) in the 16 x 16 box; a null image for
// any other file.
QImage Symbolbild(const std::string& datei) {
    QImageReader leser(Q(datei));
    leser.setDecideFormatFromContent(true);
    const QByteArray format = leser.format();
    if (format != "ico" && format != "bmp") return {};
    const QImage bild = leser.read();
    if (bild.isNull()) return {};
    QImage box(16, 16, QImage::Format_ARGB32_Premultiplied);
    box.fill(Qt::transparent);
    const QImage klein = bild.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter p(&box);
    p.drawImage((16 - klein.width()) / 2, (16 - klein.height()) / 2, klein);
    return box;
}

QPixmap Standardbild() {
    return Bilder::Icon(Bilder::Liste::Haupt, 8).pixmap(16, 16);
}

// A stored date value as a date serial; nothing when the text is no number.
std::optional<double> Datumswert(const std::string& text) {
    if (!Zahltext::Lesen(text)) return std::nullopt;
    return DateSerial::FromIniDateValue(text);
}

} // namespace

// ------------------------------------------------------------------------------------------------
// Task list

void frmPE::Init_Tasklist() {
    try {
        m_Tasks = new TasklisteModel(this);
        lvwTask1->setModel(m_Tasks);
        QHeaderView* kopf = lvwTask1->header();
        kopf->setStretchLastSection(false);
        kopf->setSectionResizeMode(QHeaderView::ResizeToContents);
    } catch (const std::exception& e) {
        modMain::FehlerReport("Init_Tasklist", "frmPE", e);
    }
}

void frmPE::Get_Tasklist() {
    if (!m_Tasks) return;
    try {
        m_Tasks->Leeren();
        std::error_code ec;
        // The order of the folder listing.
        for (fs::directory_iterator it(Ctx().TaskOrdner, ec), ende; !ec && it != ende; it.increment(ec)) {
            if (it->is_directory(ec)) continue;
            const std::string name = it->path().filename().string();
            int32_t nummer = 0;
            if (!TaskDatei::IstTaskdateiname(name, nummer)) continue;
            try {
                TaskLaden(it->path().string(), name.substr(0, name.size() - 5));
            } catch (const std::exception& e) {
                // One file that cannot be read leaves the others listed.
                modMain::FehlerReport("TaskLaden", "frmPE", e, {it->path().string()});
            }
        }
    } catch (const std::exception& e) {
        modMain::FehlerReport("Get_Tasklist", "frmPE", e);
    }
    if (picPE[2])
        if (auto* rahmen = picPE[2]->findChild<qxFrame*>("qxFrame1(30)"))
            rahmen->setVisible(m_Tasks->rowCount() > 0);
    Seitengroesse();
}

void frmPE::TaskLaden(const std::string& pfad, const std::string& nummer) {
    std::string grund;
    if (!TaskDatei::IstSicher(pfad, grund)) return;
    z_INI::IniDocument doc;
    if (!z_INI::Load(pfad, doc)) return;
    // The task's profiles, Profil0, Profil1, … up to the first empty one, named exactly as the
    // profile file is.
    bool startet = false;
    for (int i = 0; !startet; ++i) {
        const std::string wert = doc.Get("Profile", "Profil" + std::to_string(i)).value_or("");
        if (wert.empty()) break;
        startet = Ctx().ProfilOrdner + wert + ".pas" == m_sProfilpfad;
    }
    if (!startet) return;
    auto task = [&](const char* key, const char* vorgabe) { return doc.Get("Task", key).value_or(vorgabe); };
    TasklisteModel::Zeile z;
    z[TasklisteModel::Task] = Q(task("Name", "-"));
    z[TasklisteModel::Aktiviert] = Q(task("Aktiv", "0") == "0" ? TL(2250, "Nein") : TL(2251, "Ja"));
    const std::optional<double> datum =
        Datumswert(task("Datum", DateSerial::IniDateValue(std::floor(DateSerial::Now())).c_str()));
    auto zeit = [&](const std::string& format) { return datum ? VbFormat::FormatDateAnzeige(*datum, format) : "-"; };
    const std::string modus = task("Mode", "0");
    std::string art, start;
    if (modus == "0") {
        art = TL(2032, "Einmalig"), start = zeit(Ctx().ZeitstempelFormat);
    } else if (modus == "1") {
        art = TL(2033, "Täglich"), start = zeit(Ctx().UhrzeitFormat);
    } else if (modus == "2") {
        art = TL(2034, "Wöchentlich");
        start =
            datum ? modGlobalFunctions::GetSchedulerTaskStartArtWocheStartzeit(*datum, task("WT", "0000000"))
                  : "-";
    } else if (modus == "3") {
        art = TL(2042, "Monatlich");
        start = datum ? modGlobalFunctions::GetSchedulerTaskStartArtMonatlichStartzeit(
                            modGlobalFunctions::GetSchedulerTaskStartArtMonatlichTageString(
                                task("TagAm", std::string(67, '0').c_str())),
                            *datum)
                      : "-";
    } else if (modus == "4") {
        art = TL(2044, "Intervall"), start = zeit(Ctx().UhrzeitFormat);
    } else if (modus == "5") {
        art = TL(2045, "Sitzungsende");
    } else if (modus == "6") {
        art = TL(2046, "Sitzungsstart");
    } else if (modus == "7") {
        art = TL(2900, "Verbindung");
    } else if (modus == "8") {
        art = TL(3025, "Überwachung");
    }
    z[TasklisteModel::Startart] = Q(art);
    z[TasklisteModel::Startzeit] = Q(start);
    const std::optional<double> letzter = Datumswert(task("LastCheck", "0"));
    z[TasklisteModel::LetzterStart] =
        Q(letzter && *letzter != 0 ? VbFormat::FormatDateAnzeige(*letzter, Ctx().ZeitstempelFormat) : "-");
    z[TasklisteModel::Dateiname] = Q(nummer);
    m_Tasks->Anhaengen(z);
}

// ------------------------------------------------------------------------------------------------
// Profile icon

void frmPE::Profilsymbol_Laden() {
    m_Symbolmarker = "0";
    m_bSymbolEntfernen = false;
    if (!picProfilsymbol) return;
    const QImage bild = Symbolbild(Symboldatei(m_sProfilpfad));
    picProfilsymbol->setPixmap(bild.isNull() ? Standardbild() : QPixmap::fromImage(bild));
}

bool frmPE::SetProfilsymbol(const std::string& pfad) {
    const QImage bild = Symbolbild(pfad);
    if (bild.isNull() || !picProfilsymbol) return false;
    picProfilsymbol->setPixmap(QPixmap::fromImage(bild));
    m_Symbolmarker = "1";
    // The new icon replaces the file on saving.
    m_bSymbolEntfernen = false;
    ProfilGeaendert();
    return true;
}

void frmPE::cmdProfilsymbol_Click(int index) {
    try {
        if (index == 0 || index == 2) {
            std::string start = Ctx().IconOrdner;
            if (index == 0) {
                auto* t = Steuer<QLineEdit>("txtProfilordner");
                start =
                    t && !t->text().isEmpty() ? t->text().toStdString() : QDir::currentPath().toStdString();
            }
            cCommonDialog dialog;
            std::string datei;
            long filter = 1;
            if (dialog.VBGetOpenFileName(datei, nullptr, true, false, false, false, "(*.ico)|*.ico", &filter,
                                         start, "", "", this))
                SetProfilsymbol(datei);
        } else if (index == 1) {
            // Removes a chosen icon not saved yet, or the icon file (when the profile is saved).
            const bool datei = !m_bSymbolEntfernen && z_Filesystem::xExistFile_W(Symboldatei(m_sProfilpfad));
            if (m_Symbolmarker != "1" && !datei) return;
            m_bSymbolEntfernen = datei;
            if (picProfilsymbol) picProfilsymbol->setPixmap(Standardbild());
            m_Symbolmarker = "0";
            ProfilGeaendert();
        }
    } catch (const std::exception& e) {
        modMain::FehlerReport("cmdProfilsymbol_Click", "frmPE", e, {std::to_string(index)});
    }
}

void frmPE::picProfilsymbol_OLEDragDrop(const QMimeData* daten) {
    try {
        if (!daten || !daten->hasUrls() || daten->urls().isEmpty()) return;
        // Only the first file counts.
        const QUrl url = daten->urls().first();
        if (!url.isLocalFile()) return;
        const QString pfad = url.toLocalFile();
        if (pfad.right(4).toLower() == ".ico") SetProfilsymbol(pfad.toStdString());
    } catch (const std::exception& e) {
        modMain::FehlerReport("picProfilsymbol_OLEDragDrop", "frmPE", e);
    }
}

void frmPE::cmdProfilordner_Click() {
    if (auto* t = Steuer<QLineEdit>("txtProfilordner"))
        z_Filesystem::xExploreFolderW(t->text().toStdString());
}

bool frmPE::Profilsymbol_Speichern() {
    const std::string datei = Symboldatei(m_sProfilpfad);
    if (m_bSymbolEntfernen) {
        std::string fehler;
        if (z_Filesystem::xExistFile_W(datei) && !z_Filesystem::xDeleteFile_W(datei, true, fehler)) {
            Unicode::MsgBoxW(TL(20067, "Das Profilsymbol '%1' konnte nicht gelöscht werden: %2", datei, fehler),
                             Unicode::vbExclamation, {}, this);
            return false;
        }
        m_bSymbolEntfernen = false;
    }
    if (m_Symbolmarker == "1" && picProfilsymbol) {
        // The box's image as a bitmap; the list and the editor read it by content.
        QSaveFile f(Q(datei));
        if (!f.open(QIODevice::WriteOnly) || !picProfilsymbol->pixmap().toImage().save(&f, "BMP") ||
            !f.commit()) {
            Unicode::MsgBoxW(TL(20068, "Das Profilsymbol '%1' konnte nicht gespeichert werden: %2", datei,
                                f.errorString().toStdString()),
                             Unicode::vbExclamation, {}, this);
            return false;
        }
    }
    return true;
}
