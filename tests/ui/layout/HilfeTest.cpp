// Help and windows kept together: F1 in every window, on every page (with those its bar's
// switch buttons choose), opens a page of the help in the window's language, at a mark that page
// has; the captions of the controls the user sees there (labels, check boxes, option buttons,
// buttons, frames, tabs, columns) are named in the section it opens; and every caption a page
// quotes as a control (<q>…</q>) is one of the windows that open that page; F1 in a message or
// input box a window asks opens the window's page. German and English alike; in English the check
// boxes and option buttons of one frame begin alike.
#include "Englisch.h"
#include "Fensterliste.h"
#include "WindowTest.h"

#include "controls/layout/qxFrame/qxFrame.h"
#include "ui/common/Unicode.h"
#include "ui/common/CommandBars.h"
#include "ui/common/z_HtmlHelp.h"
#include "ui/mainwindow/HauptBefehle.h"
#include "ui/mainwindow/frmMain.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <map>
#include <set>
#include <utility>

namespace {

// Windows whose F1 belongs to the window that hosts them (the log pane: the main window's and
// the scheduler window's), and the main window again with a report (its help is checked as "frmMain").
const std::set<std::string> kGehostet = {"Protokollfenster", "frmMain-Vorschau"};

// Windows whose controls a page of their own describes, while F1 opens the page of the pane
// that holds the focus (the main window's panes: see F1ImHauptfensterOeffnetDieSeiteDesBereichs).
const std::map<std::string, QString> kFensterseite = {{"frmMain", "inhalt.htm"}};

// Windows that share their page with others: F1 opens their own section of it.
const std::map<std::string, QString> kAbschnitt = {
    {"frmOrdner", "o3"}, {"frmAskUserForAction", "frage"}, {"frmProfilverkettung", "fenster"}};

// Pages that do not yet name every caption of their window, one line per window and language
// ("" both) with what is missing; struck as the pages are written. A marked window whose pages
// are complete fails the test, so that the mark goes with the gap.
const std::map<std::pair<std::string, std::string>, const char*> kLuecken = {
};

QString Ohne(QString t) {
    t.replace("&&", QChar(0x1));
    t.remove('&');
    t.replace(QChar(0x1), "&");
    t.replace(QChar(0x2026), "");
    t.replace("...", "");
    t = t.simplified();
    while (t.endsWith(':') || t.endsWith(' ')) t.chop(1);
    return t;
}

// A caption worth naming on the page: words, not the data the window shows (paths, numbers,
// dates, the fixture's profile and task) nor the buttons every dialog has.
bool Beschriftung(const QString& t) {
    static const QRegularExpression daten("[/\\\\0-9%]|^[^\\p{L}]*$");
    static const std::set<QString> allgemein = {"OK",  "Abbrechen", "Cancel", "Hilfe", "Help",   "Schließen",
                                                "Close", "?",      "Ja",     "Nein",  "Yes",    "No",
                                                "Daten", "Aufgabe", "Photos", "Nightly backup"};
    return !t.isEmpty() && t.size() <= 90 && !daten.match(t).hasMatch() && !allgemein.count(t);
}

// The captions of the controls shown on the window's current page (in `bereich` alone: a pane).
std::set<QString> Beschriftungen(QWidget* fenster, QWidget* bereich = nullptr) {
    std::set<QString> b;
    const auto nimm = [&b](const QString& s) {
        const QString t = Ohne(s);
        if (Beschriftung(t)) b.insert(t);
    };
    for (QWidget* w : (bereich ? bereich : fenster)->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(fenster) || w->window() != fenster) continue;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->textFormat() != Qt::RichText && !Qt::mightBeRichText(l->text())) nimm(l->text());
        } else if (auto* k = qobject_cast<QAbstractButton*>(w)) {
            if (!qobject_cast<QToolButton*>(w)) nimm(k->text());
        } else if (auto* f = qobject_cast<qxFrame*>(w)) {
            nimm(f->Caption());
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            nimm(g->title());
        } else if (auto* r = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < r->count(); ++i) nimm(r->tabText(i));
        } else if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model()) {
            auto* tv = qobject_cast<QTreeView*>(v);
            if (tv && tv->isHeaderHidden()) continue;
            for (int s = 0; s < v->model()->columnCount(); ++s)
                if (!tv || !tv->isColumnHidden(s)) nimm(v->model()->headerData(s, Qt::Horizontal).toString());
        }
    }
    return b;
}

// The frames shown whose check boxes and option buttons begin some in capitals, some not (the
// English captions of one frame begin alike, as the help quotes them).
std::vector<QString> GemischteRahmen(QWidget* fenster) {
    std::vector<QWidget*> rahmen;
    for (auto* f : fenster->findChildren<qxFrame*>()) rahmen.push_back(f);
    for (auto* g : fenster->findChildren<QGroupBox*>()) rahmen.push_back(g);
    std::vector<QString> gemischt;
    for (QWidget* r : rahmen) {
        if (!r->isVisibleTo(fenster)) continue;
        QStringList klein, gross;
        for (auto* k : r->findChildren<QAbstractButton*>()) {
            if (qobject_cast<QToolButton*>(k) || !k->isVisibleTo(fenster)) continue;
            const QString t = Ohne(k->text());
            if (!t.isEmpty() && t[0].isLetter()) (t[0].isLower() ? klein : gross) << t;
        }
        if (!klein.isEmpty() && !gross.isEmpty()) gemischt.push_back("\"" + klein.join("\", \"") + "\" beside \"" + gross.front() + "\"");
    }
    return gemischt;
}

QString Klartext(const QString& html) {
    QTextDocument d;
    d.setHtml(html);
    return d.toPlainText().simplified();
}

// The section of a page a topic opens: from the mark's heading to the next heading of its level
// or above, with the page's opening before its first section (which names what every page of
// the window shows: its buttons, its page tree); a mark on anything else than a heading, or
// none, opens the whole page.
QString Abschnitt(const QString& html, const QString& anker) {
    if (anker.isEmpty()) return html;
    const int erste = html.indexOf(QRegularExpression("<h[2-6][ >]"));
    const QString anfang = erste < 0 ? html : html.left(erste);
    const QRegularExpression marke("<(h[1-6])[^>]*\\bid=\"" + QRegularExpression::escape(anker) + "\"");
    const QRegularExpressionMatch m = marke.match(html);
    if (!m.hasMatch()) return html;
    const int stufe = m.captured(1).mid(1).toInt();
    const QRegularExpression naechste(QString("<h[1-%1][ >]").arg(stufe));
    const QRegularExpressionMatch n = naechste.match(html, m.capturedEnd());
    return anfang + html.mid(m.capturedStart(), n.hasMatch() ? n.capturedStart() - m.capturedStart() : -1);
}

QString Lesen(const QString& pfad) {
    QFile d(pfad);
    EXPECT_TRUE(d.open(QIODevice::ReadOnly)) << pfad.toStdString();
    return QString::fromUtf8(d.readAll());
}

class HilfeTest : public Fensterumgebung {
  protected:
    void SetUp() override {
        Fensterumgebung::SetUp();
        z_HtmlHelp::SetHelpOpener([this](const std::string& url) {
            geoeffnet.push_back(QUrl(QString::fromStdString(url)));
            return true;
        });
        MeldungenAufzeichnen();
    }

    // F1 on the window's current page, where the user's focus is.
    std::vector<QUrl> F1(QWidget* fenster) {
        geoeffnet.clear();
        meldungen.clear();
        QWidget* fokus = fenster->focusWidget() ? fenster->focusWidget() : fenster;
        QTest::keyClick(fokus, Qt::Key_F1);
        QApplication::processEvents();
        return geoeffnet;
    }

    // F1 in a message box and in an input box that the window asks opens what F1 in the window
    // opened (`erwartet`): the message box given the window as its owner, the input box asked
    // without one while the window is the active one.
    void FragenPruefen(QWidget* w, const std::string& ort, const QUrl& erwartet) {
        for (const bool eingabe : {false, true}) {
            const std::string was = ort + (eingabe ? ", input box" : ", message box");
            geoeffnet.clear();
            if (eingabe) {
                w->activateWindow();
                ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == w; })) << was;
            }
            // The box is answered whatever it shows, so that the test goes on.
            QTimer::singleShot(0, [&] {
                QWidget* box = nullptr;
                if (!QTest::qWaitFor([&] {
                        box = QApplication::activeModalWidget();
                        return box && box != w;
                    })) {
                    ADD_FAILURE() << was << ": no box";
                    return;
                }
                EXPECT_TRUE(QTest::qWaitFor([&] {
                    box->activateWindow();
                    return QApplication::activeWindow() == box;
                })) << was;
                QTest::keyClick(box, Qt::Key_F1);
                box->close();
            });
            // The boxes themselves (those a window asks while it is built answer at once).
            Unicode::SetMsgBoxHandler(nullptr);
            Unicode::SetInputBoxHandler(nullptr);
            if (eingabe)
                Unicode::InputBoxW("Name?", "Titel", "");
            else
                Unicode::MsgBoxW("Frage?", Unicode::vbYesNo, "Titel", w);
            MeldungenAufzeichnen();
            ASSERT_EQ(geoeffnet.size(), 1u) << was;
            EXPECT_EQ(geoeffnet[0], erwartet) << was;
        }
    }

    void MeldungenAufzeichnen() {
        Unicode::SetMsgBoxHandler([this](const Unicode::MsgBoxAufruf& a) {
            meldungen.push_back(a.Text);
            return Unicode::vbOK;
        });
        Unicode::SetInputBoxHandler([](const Unicode::InputBoxAufruf&) { return std::string(); });
    }

    void AllePruefen(const std::string& sprache) {
        const QString ordner = QString::fromStdString(z_HtmlHelp::HelpFolder()) + (sprache == "en" ? "/en/" : "/");
        // Per page of the help: what the windows that open it show (for the quotes' check).
        std::map<QString, std::set<QString>> gezeigt;
        std::map<QString, QString> seiten;
        std::set<std::string> fehlend;
        for (const fensterliste::Fenster& f : fensterliste::Alle()) {
            if (kGehostet.count(f.name)) continue;
            std::unique_ptr<QWidget> w = f.bauen();
            ASSERT_TRUE(w) << f.name;
            std::set<QString> luecken, gemischt;
            bool gefragt = false;
            fensterliste::JedeSeite(w.get(), f, [&](const QString& seite) {
                const std::string ort = std::string(f.name) + (seite.isEmpty() ? "" : " [" + seite.toStdString() + "]");
                const std::vector<QUrl> urls = F1(w.get());
                EXPECT_TRUE(meldungen.empty()) << ort << ": " << (meldungen.empty() ? "" : meldungen[0]);
                if (urls.size() != 1) {
                    ADD_FAILURE() << ort << " (" << sprache << "): F1 opened " << urls.size() << " pages";
                    return;
                }
                // On the first page the boxes the window asks lead there too.
                if (sprache == "de" && !std::exchange(gefragt, true)) FragenPruefen(w.get(), ort, urls[0]);
                const QString pfad = urls[0].toLocalFile();
                EXPECT_TRUE(pfad.startsWith(ordner)) << ort << ": " << pfad.toStdString() << " is not in " << ordner.toStdString();
                const QString anker = urls[0].fragment();
                // The help's picture of the page that opens it, in the page's language
                // ("hilfe-<page>[-<mark>][_en]", for scripts/hilfebilder).
                const QString bild = "hilfe-" + urls[0].fileName().chopped(4) + (anker.isEmpty() ? "" : "-" + anker) +
                                     (sprache == "en" ? "_en" : "");
                if (!seiten.count(pfad) || !anker.isEmpty()) testsupport::Screenshot(w.get(), bild);
                if (!seiten.count(pfad)) seiten[pfad] = Lesen(pfad);
                EXPECT_TRUE(anker.isEmpty() || seiten[pfad].contains("id=\"" + anker + "\""))
                    << ort << ": " << pfad.toStdString() << " has no mark #" << anker.toStdString();
                if (const auto a = kAbschnitt.find(f.name); a != kAbschnitt.end()) {
                    EXPECT_EQ(anker, a->second) << ort << ": F1 opens " << pfad.toStdString() << " without its section";
                }
                const auto eigene = kFensterseite.find(f.name);
                // The page that describes the window's controls: the one F1 opens, or its own.
                const QString beschreibt = eigene == kFensterseite.end() ? pfad : ordner + eigene->second;
                if (!seiten.count(beschreibt)) seiten[beschreibt] = Lesen(beschreibt);
                const QString text = Klartext(beschreibt == pfad ? Abschnitt(seiten[pfad], anker) : seiten[beschreibt]);
                for (const QString& b : Beschriftungen(w.get())) {
                    gezeigt[beschreibt].insert(b.toLower());
                    if (!text.contains(b, Qt::CaseInsensitive)) luecken.insert(b);
                }
                for (const QString& t : testsupport::SichtbareTexte(w.get())) gezeigt[beschreibt].insert(Ohne(t).toLower());
                if (sprache == "en")
                    for (const QString& r : GemischteRahmen(w.get())) gemischt.insert(r);
            }, true);
            const auto marke = kLuecken.count({f.name, sprache}) ? kLuecken.find({f.name, sprache})
                                                                 : kLuecken.find({f.name, ""});
            QStringList l(luecken.begin(), luecken.end());
            if (marke != kLuecken.end())
                EXPECT_FALSE(luecken.empty()) << f.name << " (" << sprache << ") is marked but its help is complete: strike its line";
            else
                EXPECT_TRUE(luecken.empty()) << f.name << " (" << sprache << "): the help does not name \"" << l.join("\", \"").toStdString() << "\"";
            EXPECT_TRUE(gemischt.empty()) << f.name << ": " << QStringList(gemischt.begin(), gemischt.end()).join("; ").toStdString();
            w.reset();
            QApplication::processEvents();
        }
        // What a page quotes as a control is there.
        static const QRegularExpression zitat("<q>(.*?)</q>");
        for (const auto& [pfad, html] : seiten)
            for (auto it = zitat.globalMatch(html); it.hasNext();) {
                const QString q = Ohne(Klartext(it.next().captured(1)));
                bool da = gezeigt[pfad].count(q.toLower()) > 0;
                // A menu path "File › Data backup" names each of its steps.
                if (!da && q.contains(QChar(0x203A))) {
                    da = true;
                    for (const QString& teil : q.split(QChar(0x203A))) da = da && gezeigt[pfad].count(Ohne(teil).toLower());
                }
                EXPECT_TRUE(da) << pfad.toStdString() << " quotes \"" << q.toStdString() << "\", which its windows do not show";
            }
    }

    // F1 in each pane of the main window, and the Help menu's entry.
    void BereicheDesHauptfensters();

    std::vector<QUrl> geoeffnet;
    std::vector<std::string> meldungen;
};

// In the main window F1 opens the page of the pane the focus is in; the menu's entry the contents.
TEST_F(HilfeTest, F1ImHauptfensterOeffnetDieSeiteDesBereichs) { BereicheDesHauptfensters(); }

void HilfeTest::BereicheDesHauptfensters() {
    std::unique_ptr<QWidget> w = fensterliste::Alle().front().bauen();
    auto* f = static_cast<frmMain*>(w.get());
    // `feld`, where given, is the control of the pane the user clicks into (else its first).
    const auto fokus = [&](int ansicht, const char* bereich, const char* feld = nullptr) {
        if (ansicht) f->cBar->Ausloesen(ansicht);
        QApplication::processEvents();
        auto* b = f->findChild<QWidget*>(bereich);
        if (!b) return std::string("no ") + bereich;
        QWidget* ziel = b;
        for (QWidget* k : b->findChildren<QWidget*>())
            if (feld ? k->objectName() == QLatin1String(feld)
                     : k->isVisible() && k->focusPolicy() != Qt::NoFocus && !qobject_cast<QToolButton*>(k)) {
                ziel = k;
                break;
            }
        if (feld && ziel == b) return std::string("no ") + feld;
        if (feld && !ziel->isVisible()) return std::string(feld) + " not shown";
        ziel->setFocus();
        QApplication::processEvents();
        const std::vector<QUrl> urls = F1(w.get());
        if (urls.size() != 1) return std::to_string(urls.size()) + " pages";
        testsupport::Screenshot(w.get(), "hilfe-" + urls[0].fileName().chopped(4) +
                                             (Ctx().SprachID == 9 ? "_en" : ""));
        // The page names the pane's captions.
        const QString text = Klartext(Lesen(urls[0].toLocalFile()));
        QStringList fehlen;
        for (const QString& t : Beschriftungen(w.get(), b))
            if (!text.contains(t, Qt::CaseInsensitive)) fehlen << t;
        EXPECT_TRUE(fehlen.isEmpty()) << bereich << ": " << urls[0].fileName().toStdString() << " does not name \""
                                      << fehlen.join("\", \"").toStdString() << "\"";
        return urls[0].fileName().toStdString();
    };
    EXPECT_EQ(fokus(0, "tvwPL"), "c_profilliste.htm");
    EXPECT_EQ(fokus(0, "Protokollfenster"), "t_fehlermeldungen.htm");
    EXPECT_EQ(fokus(HauptBefehl::QuickSync, "picQuickSync"), "k_quicksync.htm");
    EXPECT_EQ(fokus(HauptBefehl::Reportfenster, "ReportFenster"), "d_reportfenster.htm");
    // The report's trees (in its splitter, which the window holds) and the legend beside them.
    EXPECT_EQ(fokus(0, "splReport", "tvwR(0)"), "d_reportfenster.htm");
    EXPECT_EQ(fokus(HauptBefehl::Reportlegende, "picLegende", "tvwLegende"), "d_reportfenster.htm");
    geoeffnet.clear();
    f->cBar->Ausloesen(HauptBefehl::Hilfe);
    ASSERT_EQ(geoeffnet.size(), 1u);
    EXPECT_EQ(geoeffnet[0].fileName(), "inhalt.htm");
}

TEST_F(HilfeTest, F1ImHauptfensterOeffnetDieSeiteDesBereichsEnglisch) {
    testsupport::EnglischeSprache sprache(testsupport::Programmordner() + "/lang_en.txt");
    BereicheDesHauptfensters();
}

TEST_F(HilfeTest, JedesFensterHatSeineHilfe) { AllePruefen("de"); }

TEST_F(HilfeTest, JedesFensterHatSeineHilfeEnglisch) {
    testsupport::EnglischeSprache sprache(testsupport::Programmordner() + "/lang_en.txt");
    AllePruefen("en");
}

} // namespace
