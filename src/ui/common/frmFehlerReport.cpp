/*
 * Gathers reports of unexpected errors in one window. Zeigen hands a block to the installed
 * handler if there is one; otherwise it takes the window held in g_offen, or builds one, appends
 * the block and shows it. The window deletes itself on closing, which empties g_offen, so the next
 * report starts a new one.
 */
#include "ui/common/frmFehlerReport.h"

#include "platform/RunContext.h"
#include "platform/z_Translate.h"
#include "ui/common/Dialogstil.h"
#include "ui/common/Qtext.h"
#include "ui/common/z_HtmlHelp.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <mutex>

using z_Translate::TL;

namespace {

// Guards g_handler only; g_offen is read and written without it, on the windows' thread.
std::mutex g_mutex;
frmFehlerReport::Handler g_handler;
// Turns null by itself when the window is destroyed, so it never dangles.
QPointer<frmFehlerReport> g_offen;

} // namespace

frmFehlerReport::frmFehlerReport(QWidget* parent) : QDialog(parent) {
    setObjectName("frmFehlerReport");
    z_HtmlHelp::F1Hilfe(this, [] { return std::string("t_fehlermeldungen.htm#fenster"); });
    Dialogstil::Anwenden(this);
    setWindowTitle(Q(Ctx().Apptitle));
    auto* layout = new QVBoxLayout(this);
    auto* hinweis = new QLabel(Q(TL(20044, "Es ist ein unerwarteter Fehler aufgetreten:")), this);
    hinweis->setObjectName("lblHinweis");
    txtReport = new QPlainTextEdit(this);
    txtReport->setObjectName("txtReport");
    txtReport->setReadOnly(true);
    txtReport->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    txtReport->setLineWrapMode(QPlainTextEdit::NoWrap);
    Dialogstil::Textflaeche(txtReport);
    txtReport->setFont(Dialogstil::Festbreit());
    lblDatei =
        new QLabel(Q(TL(20045, "Der Bericht steht in der Datei '%1'.", Ctx().LogOrdner + "/error.log")), this);
    lblDatei->setObjectName("lblDatei");
    lblDatei->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblDatei->setWordWrap(true);
    cmdOK = new QPushButton("OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(hinweis);
    layout->addWidget(txtReport, 1);
    layout->addWidget(lblDatei);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(cmdOK);
    layout->addLayout(knoepfe);
    // Wide enough for the block's lines of 75 characters.
    const QFontMetrics fm(txtReport->font());
    // 80 characters leave 5 to spare beside a 75-character line; the fixed pixels are added on top
    // of the text area.
    resize(fm.horizontalAdvance(QString(80, QLatin1Char('='))) + 60, fm.lineSpacing() * 22 + 120);
}

void frmFehlerReport::Anhaengen(const std::string& block) {
    txtReport->appendPlainText(Q(block));
    ++m_Anzahl;
    txtReport->verticalScrollBar()->setValue(txtReport->verticalScrollBar()->maximum());
}

void frmFehlerReport::SetHandler(Handler handler) {
    std::lock_guard lock(g_mutex);
    g_handler = std::move(handler);
}

frmFehlerReport* frmFehlerReport::Offen() {
    return g_offen.data();
}

void frmFehlerReport::Zeigen(const std::string& block, QWidget* owner) {
    Handler handler;
    {
        // The handler is copied under the lock and called after it is released: a handler that
        // calls SetHandler would otherwise block on the mutex its own thread holds.
        std::lock_guard lock(g_mutex);
        handler = g_handler;
    }
    if (handler) {
        handler(block);
        return;
    }
    frmFehlerReport* f = g_offen.data();
    const bool neu = !f;
    if (neu) {
        // The top-level window becomes the parent, so the modality covers all of it, not just the
        // control passed in.
        f = new frmFehlerReport(owner ? owner->window() : nullptr);
        f->setAttribute(Qt::WA_DeleteOnClose);
        g_offen = f;
    }
    f->Anhaengen(block);
    // The window stays reachable through Offen, and later blocks still gather in it.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
    if (neu || !f->isVisible())
        f->open();
    else
        f->raise();
}
