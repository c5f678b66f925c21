#include "ui/reporting/frmTextEditor.h"

#include "filesystem/Trash.h"
#include "platform/AtomicFile.h"
#include "platform/RunContext.h"
#include "platform/Programmoptionen.h"
#include "platform/z_API_Helper_Functions.h"
#include "platform/z_INI.h"
#include "platform/z_Translate.h"
#include "reporting/LogWartung.h"
#include "ui/common/Dialogstil.h"
#include "ui/common/Qtext.h"
#include "ui/common/Twips.h"
#include "ui/common/TranslateFormControls.h"
#include "ui/common/Unicode.h"
#include "ui/common/cCommonDialog.h"
#include "ui/common/z_HtmlHelp.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QScreen>
#include <QStatusBar>
#include <QPlainTextDocumentLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

using z_Translate::TL;

namespace {

const char* const kSection = "TextEditor";

std::string Lesen(const char* key, const std::string& def) {
    return z_INI::ProfileGetItem(kSection, key, def, Ctx().IniDatei);
}

long Zahl(const std::string& s, long def) {
    try {
        return std::stol(s);
    } catch (const std::exception&) {
        return def;
    }
}

// Files above this size show their last kVorschau bytes first and load the whole text on a worker.
constexpr size_t kSofortGrenze = 2 * 1024 * 1024;
constexpr size_t kVorschau = 256 * 1024;

// The text of a file for the editor; a file with CR LF line ends gets them back when it is saved.
QString EditorText(const std::string& inhalt, bool crlf) {
    QString text = QString::fromUtf8(inhalt);
    if (crlf) text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

// Shows the wait cursor for the life of the guard.
struct Sanduhr {
    Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QApplication::restoreOverrideCursor(); }
};

} // namespace

frmTextEditor::frmTextEditor(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmTextEditor"));
    z_HtmlHelp::F1Hilfe(this, [] { return std::string("k_texteditor.htm"); });
    Dialogstil::Anwenden(this);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setSizeGripEnabled(false);

    mnuLeiste = new QMenuBar(this);
    mnuLeiste->setObjectName(QStringLiteral("mnuLeiste"));
    auto menue = [this](const char* name, int nr, const char* text) {
        QMenu* m = mnuLeiste->addMenu(Q(TL(nr, text)));
        m->setObjectName(QLatin1String(name));
        return m;
    };
    auto eintrag = [this](QMenu* m, const char* name, int nr, const char* text, QKeySequence taste = {}) {
        QAction* a = m->addAction(Q(TL(nr, text)));
        a->setObjectName(QLatin1String(name));
        a->setShortcut(taste);
        return a;
    };
    mnuDatei = menue("mnuDatei", 1126, "&Datei");
    mnSpeichern = eintrag(mnuDatei, "mnSpeichern", 1127, "&Speichern", QKeySequence(Qt::CTRL | Qt::Key_S));
    mnSpeichernUnter = eintrag(mnuDatei, "mnSpeichernUnter", 1128, "Speichern &unter...");
    mnLoeschen = eintrag(mnuDatei, "mnLoeschen", 1129, "&Löschen");
    mnuDatei->addSeparator();
    mnDrucken = eintrag(mnuDatei, "mnDrucken", 1130, "&Drucken", QKeySequence(Qt::CTRL | Qt::Key_P));
    mnuDatei->addSeparator();
    mnBeenden = eintrag(mnuDatei, "mnBeenden", 1131, "&Beenden");
    mnuBearbeiten = menue("mnuBearbeiten", 2454, "&Bearbeiten");
    mnBearbeitenKopieren =
        eintrag(mnuBearbeiten, "mnBearbeitenKopieren", 2455, "&Kopieren", QKeySequence(Qt::CTRL | Qt::Key_C));
    mnuFormat = menue("mnuFormat", 2449, "&Format");
    mnZeilenumbruch = eintrag(mnuFormat, "mnZeilenumbruch", 2450, "&Zeilenumbruch", QKeySequence(Qt::CTRL | Qt::Key_W));
    mnZeilenumbruch->setCheckable(true);

    rtfLog = new QPlainTextEdit(this);
    rtfLog->setObjectName(QStringLiteral("rtfLog"));
    rtfLog->setFrameShape(QFrame::NoFrame);
    rtfLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    Dialogstil::Textflaeche(rtfLog);
    rtfLog->setContextMenuPolicy(Qt::CustomContextMenu);

    sbrInfo = new QStatusBar(this);
    sbrInfo->setObjectName(QStringLiteral("sbrInfo"));
    sbrInfo->setSizeGripEnabled(true);
    sbrPanel1 = new QLabel(sbrInfo);
    sbrPanel1->setObjectName(QStringLiteral("sbrInfo(1)"));
    sbrPanel2 = new QLabel(sbrInfo);
    sbrPanel2->setObjectName(QStringLiteral("sbrInfo(2)"));
    sbrInfo->addWidget(sbrPanel1, 1);
    sbrInfo->addWidget(sbrPanel2);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->setMenuBar(mnuLeiste);
    lay->addWidget(rtfLog, 1);
    lay->addWidget(sbrInfo);

    connect(mnSpeichern, &QAction::triggered, this, [this] { mnSpeichern_Click(); });
    connect(mnSpeichernUnter, &QAction::triggered, this, &frmTextEditor::mnSpeichernUnter_Click);
    connect(mnLoeschen, &QAction::triggered, this, &frmTextEditor::mnLoeschen_Click);
    connect(mnDrucken, &QAction::triggered, this, &frmTextEditor::mnDrucken_Click);
    connect(mnBeenden, &QAction::triggered, this, &frmTextEditor::reject);
    connect(mnBearbeitenKopieren, &QAction::triggered, this, &frmTextEditor::mnBearbeitenKopieren_Click);
    connect(mnZeilenumbruch, &QAction::triggered, this, &frmTextEditor::mnZeilenumbruch_Click);
    connect(rtfLog, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        if (rtfLog->textCursor().hasSelection()) mnuBearbeiten->popup(rtfLog->viewport()->mapToGlobal(p));
    });

    // Form_Load: placement from [TextEditor], in twips.
    z_Translate::TranslateFormControls(this);
    const QRect schirm = QGuiApplication::primaryScreen()->availableGeometry();
    const int h = Twips::ZuPixelY(Zahl(Lesen("Height", "8190"), 8190));
    const int w = Twips::ZuPixelX(Zahl(Lesen("Width", "11715"), 11715));
    const long vorgabeLeft = Twips::AusPixelX(schirm.width() / 2 - w / 2);
    const long vorgabeTop = Twips::AusPixelY(schirm.height() / 2 - h / 2);
    int x = Twips::ZuPixelX(Zahl(Lesen("Left", std::to_string(vorgabeLeft)), vorgabeLeft));
    int y = Twips::ZuPixelY(Zahl(Lesen("Top", std::to_string(vorgabeTop)), vorgabeTop));
    if (!QGuiApplication::screenAt(QPoint(x, y))) x = y = 0;
    resize(w, h);
    move(x, y);
    setProperty("Tag", Q(TL(1125, "Text-Editor")));
    setWindowTitle(property("Tag").toString());
}

void frmTextEditor::AlsLogAnzeigeSetzen() {
    modGlobalFunctions::SetTextEditorAnzeige([](const std::string& pfad) {
        frmTextEditor editor(QApplication::activeWindow());
        editor.m_sDatei = pfad;
        editor.exec();
    });
}

void frmTextEditor::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (m_Aktiviert) return;
    m_Aktiviert = true;
    if (Lesen("WindowState", "0") == "2") setWindowState(windowState() | Qt::WindowMaximized);
    if (!m_sDatei.empty()) ShowFileAndSize(m_sDatei, true);
}

bool frmTextEditor::ShowFileAndSize(const std::string& datei, bool load) {
    const int fd = ::open(datei.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        const long code = z_API_Helper_Functions::WinErrorFromErrno(errno);
        if (fd >= 0) ::close(fd);
        Unicode::MsgBoxW(TL(1132, "Die Datei '%1' konnte nicht geöffnet werden.%!%!Fehler: %2", datei,
                            std::to_string(code) + " - " + z_API_Helper_Functions::GetAPIErrorText(false, code)),
                         Unicode::vbInformation, {}, this);
        return false;
    }
    std::string inhalt;
    if (load) {
        Sanduhr sanduhr;
        QCoreApplication::processEvents();
        // The size limit of the viewer is left to the caller (OpenLogFile sends large logs elsewhere).
        inhalt.resize(static_cast<size_t>(st.st_size));
        size_t gelesen = 0;
        while (gelesen < inhalt.size()) {
            const ssize_t n = ::read(fd, inhalt.data() + gelesen, inhalt.size() - gelesen);
            if (n <= 0) break;
            gelesen += static_cast<size_t>(n);
        }
        inhalt.resize(gelesen);
    }
    ::close(fd);

    sbrPanel1->setText(Q(datei));
    setWindowTitle(property("Tag").toString() + QStringLiteral(" - ") + Q(datei));
    sbrPanel2->setText(QStringLiteral("  ") +
                       Q(modGlobalFunctions::FormatBytes(0, static_cast<double>(st.st_size), true)));
    if (!load) return true;

    LadenBeenden();
    m_CrLf = inhalt.find("\r\n") != std::string::npos;
    if (inhalt.size() > kSofortGrenze) {
        const size_t zeile = inhalt.find('\n', inhalt.size() - kVorschau);
        TextAnzeigen(EditorText(
            inhalt.substr(zeile == std::string::npos ? inhalt.size() - kVorschau : zeile + 1), m_CrLf));
        ImHintergrundLaden(std::move(inhalt));
        return true;
    }
    Sanduhr sanduhr;
    TextAnzeigen(EditorText(inhalt, m_CrLf));
    return true;
}

void frmTextEditor::TextAnzeigen(const QString& text) {
    rtfLog->setPlainText(text);
    rtfLog->document()->setModified(false);
    AnsEnde();
    // Once the window has its final size the end is put in view again.
    QTimer::singleShot(0, this, &frmTextEditor::AnsEnde);
}

void frmTextEditor::AnsEnde() {
    rtfLog->moveCursor(QTextCursor::End);
    rtfLog->ensureCursorVisible();
    // The last line whole, whatever the font's line height leaves below it.
    rtfLog->verticalScrollBar()->setValue(rtfLog->verticalScrollBar()->maximum());
}

void frmTextEditor::ImHintergrundLaden(std::string inhalt) {
    Lesbar(true);
    QThread* fensterThread = thread();
    const QFont font = rtfLog->font();
    m_Lader = QThread::create([this, inhalt = std::move(inhalt), fensterThread, font, crlf = m_CrLf]() mutable {
        auto* doc = new QTextDocument;
        doc->setDefaultFont(font);
        doc->setDocumentLayout(new QPlainTextDocumentLayout(doc));
        doc->setPlainText(EditorText(inhalt, crlf));
        doc->moveToThread(fensterThread);
        m_Geladen = doc;
    });
    connect(m_Lader, &QThread::finished, this, &frmTextEditor::GanzAnzeigen);
    m_Lader->start();
}

void frmTextEditor::GanzAnzeigen() {
    if (!m_Lader) return;
    m_Lader->wait();
    delete m_Lader;
    m_Lader = nullptr;
    QTextDocument* doc = std::exchange(m_Geladen, nullptr);
    if (!doc) return;
    doc->setParent(rtfLog);
    rtfLog->setDocument(doc); // the preview's document goes with it
    doc->setModified(false);
    Lesbar(false);
    AnsEnde();
}

void frmTextEditor::LadenBeenden() {
    if (!m_Lader) return;
    m_Lader->wait();
    delete m_Lader;
    m_Lader = nullptr;
    delete std::exchange(m_Geladen, nullptr);
    Lesbar(false);
}

void frmTextEditor::Lesbar(bool nurLesen) {
    rtfLog->setReadOnly(nurLesen);
    for (QAction* a : {mnSpeichern, mnSpeichernUnter, mnLoeschen, mnDrucken}) a->setEnabled(!nurLesen);
}

frmTextEditor::~frmTextEditor() { LadenBeenden(); }

std::string frmTextEditor::Speichern(const std::string& datei) {
    QString text = rtfLog->toPlainText();
    if (m_CrLf) text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    // A file that exists keeps its permissions (a script stays executable).
    struct stat st {};
    const mode_t modus = ::stat(datei.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
    return AtomicFile::Write(datei, text.toStdString(), modus);
}

bool frmTextEditor::SpeichernAls(const std::string& datei) {
    const std::string fehler = Speichern(datei);
    if (!fehler.empty()) {
        Unicode::MsgBoxW(TL(1291, "Es ist ein Fehler aufgetreten: %1", datei + ": " + fehler), Unicode::vbExclamation,
                         {}, this);
        return false;
    }
    ShowFileAndSize(datei, false);
    rtfLog->document()->setModified(false);
    return true;
}

bool frmTextEditor::DateinameFragen(std::string& datei) {
    cCommonDialog dlg;
    long index = 1;
    return dlg.VBGetSaveFileName(datei, nullptr, true, "(*.*)|*", &index, Ctx().SystemDrive, "", "", this);
}

bool frmTextEditor::mnSpeichern_Click() {
    // Without a file the name is asked for this save only; the next save asks again.
    std::string datei = m_sDatei;
    if (datei.empty() && !DateinameFragen(datei)) return false;
    return SpeichernAls(datei);
}

void frmTextEditor::mnSpeichernUnter_Click() {
    std::string datei = m_sDatei;
    if (DateinameFragen(datei) && SpeichernAls(datei)) m_sDatei = datei;
}

void frmTextEditor::mnLoeschen_Click() {
    if (m_sDatei.empty()) return;
    struct stat st {};
    if (::lstat(m_sDatei.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) {
        Unicode::MsgBoxW(TL(1133, "Die Datei '%1' ist nicht vorhanden!", m_sDatei), Unicode::vbInformation, {}, this);
        return;
    }
    if (Unicode::MsgBoxW(TL(1134, "Soll die Datei '%1' wirklich gelöscht werden?", m_sDatei),
                         Unicode::vbQuestion | Unicode::vbYesNo, {}, this) != Unicode::vbYes)
        return;
    const std::string fehler = z_Trash::MoveToTrash(m_sDatei);
    if (!fehler.empty()) {
        Unicode::MsgBoxW(TL(1135, "Die Datei '%1' konnte nicht in den Papierkorb verschoben werden! (Error: %2)",
                            m_sDatei, fehler),
                         Unicode::vbExclamation, {}, this);
        return;
    }
    rtfLog->clear();
    rtfLog->document()->setModified(false);
    m_sDatei.clear();
}

void frmTextEditor::mnDrucken_Click() {
    cCommonDialog dlg;
    QPrinter* drucker = nullptr;
    if (!dlg.VBPrintDlg(drucker, cCommonDialog::AllPages, true, 1, 0xFFFF, true, 1, false, true, false, false, false,
                        this) ||
        !drucker)
        return;
    drucker->setDocName(QString());
    rtfLog->print(drucker);
}

void frmTextEditor::mnBearbeitenKopieren_Click() {
    QString text = rtfLog->textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    QApplication::clipboard()->clear();
    QApplication::clipboard()->setText(text);
}

void frmTextEditor::mnZeilenumbruch_Click() {
    const bool an = rtfLog->lineWrapMode() == QPlainTextEdit::NoWrap;
    rtfLog->setLineWrapMode(an ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    mnZeilenumbruch->setChecked(an);
}

bool frmTextEditor::Form_QueryUnload() {
    LadenBeenden();
    if (rtfLog->document()->isModified()) {
        const int antwort = Unicode::MsgBoxW(
            TL(2238, "Der Text in der Datei '%1' wurde verändert!%!%!Aktuelle Änderungen speichern?", m_sDatei),
            Unicode::vbExclamation | Unicode::vbYesNoCancel, {}, this);
        if (antwort == Unicode::vbCancel) return false;
        // A save that was cancelled or failed keeps the window open with the text.
        if (antwort == Unicode::vbYes && !mnSpeichern_Click()) return false;
    }
    rtfLog->clear();
    FensterpositionSpeichern();
    return true;
}

void frmTextEditor::reject() {
    if (Form_QueryUnload()) QDialog::reject();
}

void frmTextEditor::closeEvent(QCloseEvent* e) {
    // Closing goes through reject, which asks about unsaved changes and hides the window.
    e->ignore();
    reject();
}

void frmTextEditor::FensterpositionSpeichern() {
    const Qt::WindowStates s = windowState();
    const QRect r = (s & (Qt::WindowMaximized | Qt::WindowMinimized)) ? normalGeometry() : QRect(pos(), size());
    const std::string zustand = (s & Qt::WindowMinimized) ? "1" : (s & Qt::WindowMaximized) ? "2" : "0";
    const std::string& ini = Ctx().IniDatei;
    z_INI::ProfileSaveItem(kSection, "WindowState", zustand, ini);
    z_INI::ProfileSaveItem(kSection, "Left", std::to_string(Twips::AusPixelX(r.x())), ini);
    z_INI::ProfileSaveItem(kSection, "Top", std::to_string(Twips::AusPixelY(r.y())), ini);
    z_INI::ProfileSaveItem(kSection, "Width", std::to_string(Twips::AusPixelX(r.width())), ini);
    z_INI::ProfileSaveItem(kSection, "Height", std::to_string(Twips::AusPixelY(r.height())), ini);
}
