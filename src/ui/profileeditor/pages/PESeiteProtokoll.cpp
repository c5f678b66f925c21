// The log page: its frames and captions, the mail rule's list, and the enabling that follows the
// age switch and the switches of the action and mail frames.
#include "ui/profileeditor/pages/PESeiteProtokoll.h"

#include "controls/layout/qxFrame/qxFrame.h"
#include "platform/Programmlog.h"
#include "platform/z_Translate.h"
#include "ui/common/Qtext.h"
#include "ui/profileeditor/frmPE.h"
#include "ui/profileeditor/pages/PEAnordnung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

using PESeiten::AusFormNehmen;
using z_Translate::TL;

void PESeiteProtokoll::Erstellen() {
    QWidget* seite = Seite();
    auto* form = seite ? qobject_cast<QFormLayout*>(seite->layout()) : nullptr;
    if (!form) return;
    const std::pair<const char*, std::pair<int, const char*>> texte[] = {
        {"chkOptProtokollEintraegeLoeschen",
         {950, "Einträge aus der Protokolldatei automatisch entfernen, wenn diese älter sind als"}},
        {"chkLogTempordner", {951, "Logdatei für Schreibzugriffe im Tempordner des Systems öffnen"}},
        {"chkOptLogKopieren", {953, "Alle kopierten Dateien in eine tägliche Logdatei protokollieren"}},
        {"chkOptAktionLoggen(0)", {949, "Löschvorgänge"}},
        {"chkOptAktionLoggen(1)", {948, "Kopieraktionen"}},
        {"chkOptAktionLoggen(2)", {947, "gefilterte Daten"}},
        {"chkOptAktionLoggen(3)", {946, "gesicherte Daten"}},
        {"chkOptAktionLoggen(4)", {1865, "Dateikonflikte"}},
        {"chkOptAktionLoggen(5)", {1864, "Strukturkonflikte"}},
        {"chkEmailAktionenVersenden", {3637, "protokollierte Aktionen per Email versenden"}},
        {"chkOptEmailVersendenBei(0)", {3630, "Kopiervorgang"}},
        {"chkOptEmailVersendenBei(1)", {3631, "Kopiervorschau abarbeiten"}},
        {"chkOptEmailVersendenBei(2)", {3632, "Scheduler"}},
        {"chkOptEmailVersendenBei(3)", {3633, "Schedulerdienst"}},
        {"chkOptEmailVersendenBei(4)", {3634, "Kommandozeile"}},
    };
    for (const auto& [name, text] : texte)
        if (auto* c = m_pe.Steuer<QCheckBox>(name)) c->setText(Q(TL(text.first, text.second)));
    if (auto* f = m_pe.Steuer<qxFrame>("qxFrame1(79)"))
        f->SetCaption(Q(TL(952, "Folgende Aktionen während des Kopiervorgangs protokollieren")));
    if (auto* f = m_pe.Steuer<qxFrame>("qxFrame1(80)"))
        f->SetCaption(Q(TL(3628, "Protokoll per Email versenden")));

    // The mail rule.
    if (auto* c = m_pe.Steuer<QComboBox>("cboEmailRule")) {
        const QSignalBlocker still(c); // the window is still being built
        c->clear();
        const std::pair<int, const char*> regeln[] = {{3639, "immer"},
                                                      {3640, "nur bei Fehler"},
                                                      {3641, "nur bei Änderungen"},
                                                      {3642, "nur bei Fehler und Änderungen"},
                                                      {3643, "nur bei Fehler oder Änderungen"}};
        for (int i = 0; i < 5; ++i)
            c->addItem(Q(TL(regeln[i].first, regeln[i].second)), i);
        c->setCurrentIndex(0);
    }
    if (auto* t = m_pe.Steuer<QLineEdit>("txtMailEmpfaenger"))
        t->setToolTip(Q(TL(3635, "Hinweis: Mehrere Adressen mit einem Komma trennen")));

    // Each frame holds its own controls; its labels say what they are.
    auto rahmen = [&](const char* name) -> QVBoxLayout* {
        auto* f = m_pe.Steuer<qxFrame>(name);
        if (!f) return nullptr;
        auto* l = new QVBoxLayout(f);
        l->setContentsMargins(10, f->fontMetrics().height() + 8, 10, 8);
        return l;
    };
    if (QVBoxLayout* l = rahmen("qxFrame1(79)"))
        for (int i = 0; i < 6; ++i)
            if (QWidget* w = m_pe.Steuerelement(QString("chkOptAktionLoggen(%1)").arg(i)))
                l->addWidget(AusFormNehmen(form, w));
    if (QVBoxLayout* l = rahmen("qxFrame1(80)")) {
        auto* adressen = new QWidget(m_pe.Steuerelement("qxFrame1(80)"));
        auto* al = new QFormLayout(adressen);
        al->setContentsMargins(0, 0, 0, 0);
        auto* label = new QLabel(Q(TL(3638, "Emailadressen:")), adressen);
        label->setObjectName("Label1(13)");
        label->setProperty("Index", 13);
        m_pe.Registrieren(label);
        if (QWidget* w = m_pe.Steuerelement("txtMailEmpfaenger")) al->addRow(label, AusFormNehmen(form, w));
        auto* regel = new QLabel(Q(TL(3636, "Wann soll die Email versendet werden?")), adressen);
        if (QWidget* w = m_pe.Steuerelement("cboEmailRule")) al->addRow(regel, AusFormNehmen(form, w));
        l->addWidget(adressen);
        if (QWidget* w = m_pe.Steuerelement("chkEmailAktionenVersenden"))
            l->addWidget(AusFormNehmen(form, w));
        auto* bei = new QLabel(Q(TL(3629, "Email versenden bei:")), adressen);
        l->addWidget(bei);
        for (int i = 0; i < 5; ++i)
            if (QWidget* w = m_pe.Steuerelement(QString("chkOptEmailVersendenBei(%1)").arg(i)))
                l->addWidget(AusFormNehmen(form, w));
    }
    if (auto* tage = m_pe.Steuerelement("txtTageProtokollLoeschen"))
        if (auto* label = qobject_cast<QLabel*>(form->labelForField(tage)))
            label->setText(Q(TL(954, "Tag(e)")));
    for (const auto& [name, text] : texte)
        if (QWidget* w = m_pe.Steuerelement(name))
            if (auto* label = qobject_cast<QLabel*>(form->labelForField(w))) label->setText({});
    for (const char* name : {"qxFrame1(79)", "qxFrame1(80)"})
        if (QWidget* w = m_pe.Steuerelement(name))
            if (auto* label = qobject_cast<QLabel*>(form->labelForField(w))) label->setText({});

    if (auto* c = m_pe.Steuer<QCheckBox>("chkOptProtokollEintraegeLoeschen"))
        connect(c, &QCheckBox::toggled, this, [this] { chkOptProtokollEintraegeLoeschen_Click(); });
    for (const char* name : {"qxFrame1(79)", "qxFrame1(80)"})
        if (auto* f = m_pe.Steuer<qxFrame>(name))
            connect(f, &qxFrame::Click, this, [this] { Protokollrahmen(); });
}

void PESeiteProtokoll::Geladen() {
    chkOptProtokollEintraegeLoeschen_Click();
    Protokollrahmen();
}

void PESeiteProtokoll::chkOptProtokollEintraegeLoeschen_Click() {
    try {
        m_pe.ProfilGeaendert();
        auto* c = m_pe.Steuer<QCheckBox>("chkOptProtokollEintraegeLoeschen");
        if (QWidget* w = m_pe.Steuerelement("txtTageProtokollLoeschen")) w->setEnabled(c && c->isChecked());
    } catch (const std::exception& e) {
        modMain::FehlerReport("chkOptProtokollEintraegeLoeschen_Click", "frmPE", e);
    }
}

void PESeiteProtokoll::Protokollrahmen() {
    // A frame switched off locks what it holds; the ticks stay and are saved.
    auto* f79 = m_pe.Steuer<qxFrame>("qxFrame1(79)");
    for (int i = 0; i < 6; ++i)
        if (QWidget* w = m_pe.Steuerelement(QString("chkOptAktionLoggen(%1)").arg(i)))
            w->setEnabled(f79 && f79->Value() != 0);
    auto* f80 = m_pe.Steuer<qxFrame>("qxFrame1(80)");
    const bool mail = f80 && f80->Value() != 0;
    for (const char* name : {"txtMailEmpfaenger", "Label1(13)", "cboEmailRule", "chkEmailAktionenVersenden"})
        if (QWidget* w = m_pe.Steuerelement(name)) w->setEnabled(mail);
    for (int i = 0; i < 5; ++i)
        if (QWidget* w = m_pe.Steuerelement(QString("chkOptEmailVersendenBei(%1)").arg(i)))
            w->setEnabled(mail);
}
