#include "ui/common/Bilder.h"

#include "platform/Programmlog.h"
#include "platform/z_Translate.h"
#include "ui/common/Qtext.h"

#include <QDir>
#include <QFileInfo>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QStandardPaths>

#include <cstring>
#include <map>
#include <string>

// The resource of ui_common (a static library) is registered by hand, outside any namespace.
static void BilderRegistrieren() {
    Q_INIT_RESOURCE(bilder);
}

using z_Translate::TL;

namespace Bilder {

namespace {

// imlMain. The report's row pictures are the actions 1 to 26: files show the action itself,
// folders the folder with the action as its emblem; a copy to the right is ▶▶, to the left ◀◀.
constexpr Bild kHaupt[] = {
    {1, "folder"},                            // folder without action; collapse
    {2, "edit-copy", "media-seek-forward"},   // file copy made in the target
    {3, "folder", "edit-delete"},             // delete folder
    {4, "folder-new"},                        // create a missing folder
    {5, "text-x-generic"},                    // file without action
    {6, "edit-delete"},                       // delete file
    {7, "document-save"},                     // overwrite a file with its partner
    {8, "media-playlist-repeat"},             // profile
    {9, "view-filter"},                       // filter file
    {10, "folder", "view-filter"},            // filter folder
    {11, "drive-harddisk"},                   // source
    {12, "drive-removable-media"},            // target
    {13, "dialog-error"},                     // file with an error
    {14, "folder", "dialog-error"},           // folder with an error
    {15, "folder", "media-seek-forward"},     // create folder in the target
    {16, "media-seek-forward"},               // copy file to the right
    {17, "folder", "media-seek-backward"},    // create folder in the source
    {18, "media-seek-backward"},              // copy file to the left
    {19, "folder", "list-remove"},            // folder not present
    {20, "list-remove"},                      // file not present
    {21, "document-new"},                     // create a missing file
    {22, "dialog-information"},               // information rows
    {23, "dialog-error"},                     // error rows
    {24, "edit-copy", "media-seek-backward"}, // file copy made in the source
    {25, "dialog-warning"},                   // file conflict
    {26, "emblem-success"},                   // identical file new on both sides
    {27, "document-save-all"},                // data backup
    {28, "media-playback-start"},             // start a copy run
    {29, "process-stop"},                     // stop
    {30, "view-list-icons"},                  // report legend
    {31, "measure"},                          // file size
    {32, "view-list-tree"},                   // profile list, profile folder
    {34, "view-filter"},                      // start the view filter
    {35, "edit-undo"},                        // reset the view filter
    {36, "edit-select-all"},                  // pick every filter action
    {37, "edit-select-none"},                 // clear the picked filter actions
    {38, "document-new"},                     // new profile
    {40, "edit-rename"},                      // rename profile
    {41, "edit-delete"},                      // delete profile
    {42, "document-properties"},              // profile properties
    {43, "text-x-log"},                       // log
    {44, "insert-link"},                      // shortcut
    {45, "link"},                             // profile chaining
    {46, "edit-rename"},                      // rename folder
    {47, "folder-new"},                       // new folder
    {48, "go-home"},                          // main menu
    {49, "view-split-left-right"},            // report window
    {50, "quickopen"},                        // QuickSync
    {51, "document-preview"},                 // build a copy preview
    {52, "dialog-ok-apply"},                  // carry out the copy preview
    {54, "preferences-system"},               // options
    {55, "view-calendar"},                    // scheduler
    {56, "run-build"},                        // service tool
    {57, "resizecol"},                        // fit column widths
    {58, "help-contents"},                    // help
    {59, "system-users"},                     // support forum
    {61, "internet-web-browser"},             // home page
    {62, "system-software-update"},           // update
    {63, "text-x-generic"},                   // all files in this folder
    {64, "folder-documents"},                 // all files and subfolders
    {65, "folder-open"},                      // all subfolders, folder path
    {66, "folder-open"},                      // expand, open the storage place
    {67, "document-open"},                    // open file
    {68, "system-run"},                       // open with
    {69, "document-properties"},              // file properties
    {70, "kompare"},                          // compare
    {71, "document-open-folder"},             // open folder
    {72, "document-properties"},              // folder properties
    {73, "document-new-from-template"},       // template for new profiles
    {74, "go-down"},                          // expand folders with actions
    {75, "view-refresh"},                     // preview of the report's profiles
    {76, "help-about"},                       // info
    {77, "application-exit"},                 // quit
    {78, "edit-clear-all"},                   // remove identical entries
    {79, "document-new"},                     // creation date
    {80, "view-filter", "list-remove"},       // remove filtered entries
    {81, "edit-copy-path"},                   // file path
    {82, "view-list-details"},                // attributes
    {83, "go-bottom"},                        // expand folders with copy actions
    {84, "document-print"},                   // print the source report
    {85, "document-print"},                   // print the target report
    {86, "folder-open", "emblem-success"},    // expand folders with ticked profiles
    {87, "view-split-top-bottom"},            // switch the report's split
    {92, "insert-text"},                      // add a folder by typing
    {93, "edit-rename"},                      // edit a folder
    {94, "go-up"},                            // folder up
    {95, "go-down"},                          // folder down
    {96, "object-flip-horizontal"},           // swap sources and targets
    {97, "edit-copy"},                        // copy mode column
    {98, "view-history"},                     // last start column
    {99, "document-edit"},                    // modification date
    {100, "preferences-desktop-locale"},      // German
    {101, "preferences-desktop-locale"},      // English
    {102, "utilities-terminal"},              // environment variables
    {103, "document-export"},                 // export
    {104, "document-import"},                 // import
    {106, "text-x-log", "view-calendar"},     // scheduler log
    {107, "text-x-log", "run-build"},         // service log
    {108, "text-x-log", "emblem-error"},      // error log
    {109, "text-x-log", "quickopen"},         // QuickSync log
    {110, "text-x-log", "package-x-generic"}, // ZIP log
    {111, "edit-clear-all"},                  // clear the report
    {112, "document-open"},                   // access date
    {113, "text-wrap"},                       // word wrap
    {114, "help-hint"},                       // error information
    {115, "emblem-important"},                // important notes
    {116, "help-whatsthis"},                  // info balloon
    {117, "view-fullscreen"},                 // full screen
    {118, "view-refresh"},                    // reload the profile list
    {119, "go-down-skip"},                    // expand folders with actions, unfiltered
    {120, "image-x-generic"},                 // screenshots
    {121, "table"},                           // information table
    {122, "edit-paste"},                      // clipboard
    {123, "view-list-tree"},                  // folder pair overview
    {124, "edit-find"},                       // search the source
    {125, "edit-find"},                       // search the target
    {126, "view-pim-notes"},                  // notes column
    {127, "preferences-desktop-locale"},      // Dutch
    {128, "preferences-desktop-locale"},      // Italian
};

// imlMain32: the main-menu page and the notification icon.
constexpr Bild kHaupt32[] = {
    {2, "preferences-system"},
    {3, "internet-web-browser"},
    {4, "system-users"},
    {5, "system-software-update"},
    {6, "help-about"},
    {7, "preferences-system"},
    {8, "security-high"},
    {9, "preferences-desktop-sound"},
    {10, "media-playback-start"},
    {11, "tolvane"},
    {12, "view-refresh"},
    {13, "document-new"},
    {14, "text-x-log"},
    {15, "preferences-desktop-color"},
    {16, "view-split-left-right"},
    {17, "preferences-desktop-font"},
    {18, "preferences-system-time"},
    {19, "package-x-generic"},
    {20, "help-contents"},
    {22, "view-list-tree"},
    {23, "quickopen"},
    {24, "view-calendar"},
    {25, "run-build"},
    {26, "document-properties"},
    {28, "insert-link"},
    {29, "link"},
    {30, "text-x-log", "emblem-error"},
    {31, "text-x-log", "package-x-generic"},
    {33, "dialog-ok-apply"},
    {34, "dialog-ok-apply"},
    {36, "preferences-desktop-locale"},
    {37, "mail-send"},
    {38, "preferences-desktop-locale"},
    {39, "preferences-desktop-locale"},
    {40, "preferences-desktop-locale"},
};

// The service tool's own list.
constexpr Bild kServiceTool[] = {
    {1, "tolvane"},
    {2, "view-calendar"},
    {3, "help-contents"},
    {4, "help-about"},
    {5, "application-exit"},
    {6, "text-x-log"},
    {7, "text-x-log", "run-build"},
    {8, "preferences-system"},
    {9, "system-software-install"},
    {10, "view-process-system"},
};

// The scheduler window's list imlTimer: its commands, the tasks' states and the tray frames (1
// and 2 the active scheduler's frames, 23 the inactive scheduler).
constexpr Bild kTimer[] = {
    {1, "tolvane"},
    {2, "tolvane", "media-playback-start"},
    {3, "view-calendar-tasks"},
    {4, "media-playback-start"},
    {5, "media-playback-stop"},
    {6, "configure"},
    {7, "tolvane"},
    {8, "help-contents"},
    {9, "help-about"},
    {10, "application-exit"},
    {11, "text-x-log"},
    {12, "preferences-system"},
    {13, "document-new"},
    {14, "document-edit"},
    {15, "run-build"},
    {16, "media-playback-pause"},
    {17, "process-stop"},
    {18, "document-preview"},
    {19, "view-statistics"},
    {20, "zoom-fit-width"},
    {23, "tolvane", "media-playback-pause"},
    {27, "view-calendar-tasks", "emblem-error"},
    {28, "view-calendar-tasks", "emblem-success"},
};

// Draws the base picture and the emblem in its lower right corner, at every size and mode.
class Emblembild : public QIconEngine {
  public:
    Emblembild(QIcon basis, QIcon emblem) : m_Basis(std::move(basis)), m_Emblem(std::move(emblem)) {}
    void paint(QPainter* p, const QRect& r, QIcon::Mode mode, QIcon::State state) override {
        m_Basis.paint(p, r, Qt::AlignCenter, mode, state);
        const int e = std::max(6, r.width() * 5 / 8);
        m_Emblem.paint(p, QRect(r.right() - e + 1, r.bottom() - e + 1, e, e), Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap bild(size);
        bild.fill(Qt::transparent);
        QPainter p(&bild);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return bild;
    }
    QIconEngine* clone() const override { return new Emblembild(m_Basis, m_Emblem); }
    QString key() const override { return QStringLiteral("Emblembild"); }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return m_Basis.availableSizes(mode, state);
    }

  private:
    QIcon m_Basis, m_Emblem;
};

// The desktop's icon folders, as the desktop's own platform theme would list them; a platform
// without a theme of its own (offscreen) lists only the resource's.
QStringList Symbolordner() {
    QStringList ordner = QIcon::themeSearchPaths();
    auto dazu = [&](const QString& o) {
        if (!ordner.contains(o) && QFileInfo(o).isDir()) ordner << o;
    };
    dazu(QDir::homePath() + "/.icons");
    for (const QString& daten : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        dazu(daten + "/icons");
    dazu(QStringLiteral("/usr/share/pixmaps"));
    return ordner;
}

bool ThemaVorhanden(const QStringList& ordner, const QString& name) {
    for (const QString& o : ordner)
        if (QFileInfo::exists(o + "/" + name + "/index.theme")) return true;
    return false;
}

std::span<const Bild> Liste_(Liste liste) {
    switch (liste) {
    case Liste::Haupt:
        return kHaupt;
    case Liste::Haupt32:
        return kHaupt32;
    case Liste::ServiceTool:
        return kServiceTool;
    case Liste::Timer:
        return kTimer;
    case Liste::Keine:
        break;
    }
    return {};
}

// One theme icon by name; a null icon when neither theme has it.
QIcon Aus_Thema(const char* name) {
    if (std::strcmp(name, "tolvane") == 0) return Programm();
    return QIcon::fromTheme(QString::fromLatin1(name));
}

} // namespace

std::span<const Bild> Tabelle(Liste liste) {
    return Liste_(liste);
}

const Bild* Suche(Liste liste, int nummer) {
    for (const Bild& b : Liste_(liste))
        if (b.Nummer == nummer) return &b;
    return nullptr;
}

const char* FallbackThema() {
    return "breeze";
}

void Einrichten() {
    static const bool eingerichtet = [] {
        BilderRegistrieren();
        const QStringList ordner = Symbolordner();
        QIcon::setThemeSearchPaths(ordner);
        // Without a desktop theme the base theme is asked, then the fallback.
        if (QIcon::themeName().isEmpty()) QIcon::setThemeName(QStringLiteral("hicolor"));
        QIcon::setFallbackThemeName(QString::fromLatin1(FallbackThema()));
        FallbackPruefen(ordner);
        return true;
    }();
    (void)eingerichtet;
}

bool FallbackPruefen(const QStringList& ordner) {
    if (ThemaVorhanden(ordner, QString::fromLatin1(FallbackThema()))) return true;
    // Not an error box: the program works on, and a missing picture shows picture 9999.
    modMain::LogProtokoll(TL(20039,
                             "Das Symbolthema \"%1\" ist nicht installiert: Symbole, die das Thema des "
                             "Desktops nicht hat, werden als Platzhalter gezeigt.",
                             FallbackThema()));
    return false;
}

QIcon KeinIcon() {
    Einrichten();
    return QIcon(QStringLiteral(":/icons/9999.svg"));
}

QIcon Programm() {
    Einrichten();
    return QIcon(QStringLiteral(":/icons/tolvane.svg"));
}

QIcon Abblendbar(const QIcon& icon) {
    if (icon.isNull()) return icon;
    QIcon ergebnis;
    for (const int seite : {16, 22, 24, 32, 48}) {
        const QPixmap normal = icon.pixmap(QSize(seite, seite));
        if (normal.isNull()) continue;
        ergebnis.addPixmap(normal, QIcon::Normal);
        ergebnis.addPixmap(icon.pixmap(QSize(seite, seite), QIcon::Active), QIcon::Active);
        QPixmap blass(normal.size());
        blass.setDevicePixelRatio(normal.devicePixelRatio());
        blass.fill(Qt::transparent);
        QPainter p(&blass);
        p.setOpacity(0.3);
        p.drawPixmap(0, 0, normal);
        p.end();
        ergebnis.addPixmap(blass, QIcon::Disabled);
    }
    return ergebnis;
}

QIcon Thema(const char* name, const char* emblem) {
    Einrichten();
    QIcon basis = Aus_Thema(name);
    if (basis.isNull()) return KeinIcon();
    if (!emblem) return basis;
    const QIcon zeichen = Aus_Thema(emblem);
    return zeichen.isNull() ? basis : QIcon(new Emblembild(basis, zeichen));
}

namespace {

// The theme's drawing of `name` as a vector file, in the desktop's theme or the fallback; empty
// when there is none. Themes keep many icons only at 16 or 22 pixels, drawn from a vector file
// that serves any size.
QString Vektordatei(const char* name) {
    static std::map<std::string, QString> gefunden;
    const auto it = gefunden.find(name);
    if (it != gefunden.end()) return it->second;
    QString datei;
    const QString svg = QString::fromLatin1(name) + ".svg";
    for (const QString& thema : {QIcon::themeName(), QString::fromLatin1(FallbackThema())})
        for (const QString& ordner : QIcon::themeSearchPaths())
            for (const char* art : {"actions", "apps", "categories", "devices", "emblems", "mimetypes",
                                    "places", "preferences", "status"})
                for (const char* groesse : {"64", "48", "32", "24", "22", "16"})
                    for (const QString& pfad :
                         {ordner + "/" + thema + "/" + art + "/" + groesse + "/" + svg,
                          ordner + "/" + thema + "/" + groesse + "x" + groesse + "/" + art + "/" + svg})
                        if (datei.isEmpty() && QFileInfo::exists(pfad)) datei = pfad;
    gefunden.emplace(name, datei);
    return datei;
}

// A picture of the large list at its full size: where the theme has it only smaller, its vector
// file is drawn at the size asked for, so that it stands in line with its neighbours.
QIcon Gross(QIcon icon, const Bild& b) {
    if (icon.isNull() || icon.actualSize(QSize(32, 32)).width() >= 32) return icon;
    const QString datei = Vektordatei(b.Name);
    if (datei.isEmpty()) return icon;
    QIcon basis(datei);
    const QIcon zeichen = b.Emblem ? Aus_Thema(b.Emblem) : QIcon();
    return zeichen.isNull() ? basis : QIcon(new Emblembild(basis, zeichen));
}

} // namespace

QIcon Icon(Liste liste, int nummer) {
    const Bild* b = Suche(liste, nummer);
    if (!b) return QIcon();
    QIcon icon = Thema(b->Name, b->Emblem);
    return liste == Liste::Haupt32 ? Gross(std::move(icon), *b) : icon;
}

bool ImFallbackThema(const char* name) {
    Einrichten();
    if (std::strcmp(name, "tolvane") == 0) return true;
    const QString vorher = QIcon::themeName();
    QIcon::setThemeName(QString::fromLatin1(FallbackThema()));
    const bool da = QIcon::hasThemeIcon(QString::fromLatin1(name));
    QIcon::setThemeName(vorher);
    return da;
}

QImage Profilsymbol(const std::string& datei) {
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

} // namespace Bilder
