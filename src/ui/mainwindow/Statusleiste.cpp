// The status bar with its one text pane, and the list of the program's environment variables.
#include "ui/mainwindow/frmMain.h"

#include "platform/Programmlog.h"
#include "platform/z_Translate.h"

#include <QLabel>
#include <QStatusBar>

#include <unistd.h>

using z_Translate::TL;

void frmMain::Init_StatusBar() {
    try {
        QStatusBar* bar = statusBar();
        bar->setObjectName("cbrStatusbar");
        bar->setSizeGripEnabled(true);
        m_Statuspane = new QLabel(bar);
        m_Statuspane->setObjectName("Pane1");
        m_Statuspane->setProperty("Id", 1);
        // One borderless pane that is not stretched.
        bar->addWidget(m_Statuspane, 0);
        m_Statuspane->setText("OK");
        bar->show();
    } catch (const std::exception& e) {
        modMain::FehlerReport("Init_StatusBar", "frmMain", e);
    }
}

void frmMain::SetStatusBarText(const std::string& text) {
    m_Statuspane->setText(QString::fromStdString(text + " "));
}

std::string frmMain::StatusBarText() const { return m_Statuspane ? m_Statuspane->text().toStdString() : ""; }

std::string frmMain::SystemVariablenText(const std::vector<std::string>& umgebung) {
    std::string text;
    for (const std::string& eintrag : umgebung) {
        if (eintrag.empty()) break;
        const size_t p = eintrag.find('=');
        text += (p == std::string::npos ? eintrag : "%" + eintrag.substr(0, p) + "% = " + eintrag.substr(p + 1));
        text += "\r\n";
    }
    return text;
}

void frmMain::SystemVariablenAnzeigen() {
    std::vector<std::string> umgebung;
    try {
        for (char** e = environ; e && *e; ++e) umgebung.emplace_back(*e);
        m_dienste->TextAnzeigen(TL(992, "Umgebungsvariablen"), SystemVariablenText(umgebung));
    } catch (const std::exception& e) {
        modMain::FehlerReport("SystemVariablenAnzeigen", "frmMain", e, {std::to_string(umgebung.size())});
    }
}
