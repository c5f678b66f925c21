// Pictures of the editor's pages: every page node of the tree shown in turn and the window's
// picture saved as "P_<profile>_<nn>_<title>" in the screenshot folder. The profile is not
// touched and the window takes no input meanwhile.
#include "ui/profileeditor/frmPE.h"

#include "platform/Programmlog.h"
#include "platform/RunContext.h"
#include "platform/z_Translate.h"
#include "ui/common/Unicode.h"

#include <QApplication>
#include <QImage>
#include <QImageWriter>
#include <QPixmap>
#include <QTreeWidget>

#include <cstdio>
#include <filesystem>
#include <vector>

using z_Translate::TL;

namespace {

const char* Format(int modus) {
    return modus == 2 ? "png" : modus == 3 ? "bmp" : modus == 4 ? "jpg" : nullptr;
}

// A name part that stays one name inside the folder.
std::string Dateiteil(std::string s) {
    for (char& c : s)
        if (c == '/' || c == '\0') c = '_';
    return s;
}

} // namespace

std::string frmPE::Screenshotdatei(const std::string& profil, int nummer, const std::string& titel,
                                   int modus) {
    char nn[16];
    std::snprintf(nn, sizeof nn, "%02d", nummer);
    const char* f = Format(modus);
    return "P_" + Dateiteil(profil) + "_" + nn + "_" + Dateiteil(titel) + "." + (f ? f : "png");
}

void frmPE::PrintEigenschaften() {
    const int modus = m_bMakeScreenshots;
    const char* format = Format(modus);
    if (!format || property("Screenshotlauf").toBool()) return;
    if (!QImageWriter::supportedImageFormats().contains(format)) {
        // No writer for the format: one message, no file.
        Unicode::MsgBoxW("GDI-Error", Unicode::vbOKOnly, {}, this);
        return;
    }
    setProperty("Screenshotlauf", true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    int index = 0, seite = -1, laufend = 0;
    std::string datei;
    bool gemeldet = false;
    try {
        std::error_code ec;
        std::filesystem::create_directories(Ctx().ScreenshotOrdner, ec);
        std::vector<QTreeWidgetItem*> knoten;
        for (QTreeWidgetItemIterator it(tvwPE); *it; ++it)
            knoten.push_back(*it);
        for (; index < static_cast<int>(knoten.size()); ++index) {
            QTreeWidgetItem* k = knoten[static_cast<size_t>(index)];
            tvwPE->setCurrentItem(k);
            seite = k->data(0, Qt::UserRole).toString().mid(1).toInt();
            // Group headings and commands have no page.
            if (seite < 0 || seite >= 22 || !picPE[seite]) continue;
            if (picPE[m_EigenschaftNr]) picPE[m_EigenschaftNr]->hide();
            m_EigenschaftNr = static_cast<uint8_t>(seite);
            m_Angezeigt = k;
            ShowEigenschaft();
            // The page laid out and painted; the user's input waits.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            const QImage bild = grab().toImage();
            ++laufend;
            datei = Ctx().ScreenshotOrdner +
                    Screenshotdatei(m_sProfilname, laufend, m_sMenuCaption[seite], modus);
            if (!bild.save(QString::fromStdString(datei), format, modus == 4 ? 85 : -1) && !gemeldet) {
                // Told once; the other pages are still tried.
                gemeldet = true;
                Unicode::MsgBoxW(TL(20071, "Das Bild '%1' konnte nicht gespeichert werden.", datei),
                                 Unicode::vbExclamation, {}, this);
            }
        }
    } catch (const std::exception& e) {
        modMain::FehlerReport("PrintEigenschaften", "frmPE", e,
                              {std::to_string(index), std::to_string(seite), Ctx().ScreenshotOrdner, datei,
                               std::to_string(modus)});
    }
    QApplication::restoreOverrideCursor();
    setProperty("Screenshotlauf", false);
}
