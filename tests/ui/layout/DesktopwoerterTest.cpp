// No window names a thing of another desktop where Linux has its own: every window of the table,
// on all its pages, in German and in English.
#include "Englisch.h"
#include "Fensterliste.h"

#include <QApplication>
#include <QRegularExpression>

#include <map>
#include <string>

namespace {

// The windows that show such words today, one line each; struck when their owners mend them. A
// marked window without them fails the test.
const std::map<std::string, const char*> kBekannt = {
};

class DesktopwoerterTest : public Fensterumgebung {
  protected:
    void AllePruefen(const char* sprache) {
        static const QRegularExpression fremd(
            "Windows ?Papierkorb|Windowsordner|Start von Windows|VB[- ]?Skript|Visual Basic|VBScript|"
            "Explorer Kontextmen|NTFS|Abzweigungspunkt|Schnellstartleiste|Quick launch|pagefile\\.sys|"
            "\\$RECYCLE\\.BIN|C:\\\\Windows|^System32$|Recycle bin|Windows folder|Schattenkopie|Shadow Cop|"
            "Ereignisanzeige|Event Viewer|Dateisystemweiterleitung deaktivieren$|Laufwerksbuchstabe|drive letter|"
            "Startmen|Start menu|System Volume Information|Recycler|VSS| \\\\ ",
            QRegularExpression::CaseInsensitiveOption);
        // The other desktop by its name ("Windowsende", "Windows herunterfahren"; never the
        // English plural of a window).
        static const QRegularExpression name("Windows");
        for (const fensterliste::Fenster& f : fensterliste::Alle()) {
            std::unique_ptr<QWidget> w = f.bauen();
            ASSERT_TRUE(w) << f.name;
            std::set<QString> texte;
            fensterliste::JedeSeite(w.get(), f, [&](const QString&) {
                for (const QString& t : testsupport::SichtbareTexte(w.get())) texte.insert(t);
            });
            QStringList treffer;
            for (const QString& t : texte)
                if (fremd.match(t).hasMatch() || name.match(t).hasMatch()) treffer << t;
            if (kBekannt.count(f.name))
                EXPECT_FALSE(treffer.isEmpty()) << f.name << " is marked but shows none (" << sprache << "): strike its line";
            else
                EXPECT_TRUE(treffer.isEmpty()) << f.name << " (" << sprache << "): " << treffer.join(" | ").toStdString();
            w.reset();
            QApplication::processEvents();
        }
    }
};

TEST_F(DesktopwoerterTest, KeinFensterNenntWindowsDinge) { AllePruefen("de"); }

TEST_F(DesktopwoerterTest, KeinFensterNenntWindowsDingeEnglisch) {
    testsupport::EnglischeSprache sprache(testsupport::Programmordner() + "/lang_en.txt");
    AllePruefen("en");
}

} // namespace
