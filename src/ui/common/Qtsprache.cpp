// Qt's translations and the locale of the program's language.
#include "ui/common/Qtsprache.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace Qtsprache {

const char* Gebietsschema(int sprachId) {
    switch (sprachId) {
    case 9:
        return "en_GB";
    case 12:
        return "fr_FR";
    case 16:
        return "it_IT";
    case 19:
        return "nl_NL";
    default:
        return "de_DE";
    }
}

bool Anwenden(int sprachId) {
    const QLocale gebiet(QString::fromLatin1(Gebietsschema(sprachId)));
    QLocale::setDefault(gebiet);
    auto* app = QCoreApplication::instance();
    if (!app) return false;
    static std::unique_ptr<QTranslator> s_Qt;
    if (s_Qt) QCoreApplication::removeTranslator(s_Qt.get());
    s_Qt = std::make_unique<QTranslator>();
    // English is Qt's own language: nothing to load.
    if (gebiet.language() == QLocale::English) return true;
    if (!s_Qt->load(gebiet, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return false;
    QCoreApplication::installTranslator(s_Qt.get());
    return true;
}

} // namespace Qtsprache
