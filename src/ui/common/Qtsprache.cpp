// Qt's translations and the locale of the program's language.
#include "ui/common/Qtsprache.h"
#include "platform/VbFormat.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <algorithm>
#include <memory>
#include <string>

namespace Qtsprache {
namespace {

// The first character of a format that is not a letter: the region's separator.
QString Trenner(const QString& format) {
    for (const QChar c : format)
        if (!c.isLetter() && c != ' ' && c != '\'') return QString(c);
    return {};
}

// Whether the field of Qt's format at `i` is a number of a date (1) or of a time (2).
int Zahlfeld(const QString& qt, qsizetype i) {
    if (i >= qt.size()) return 0;
    const QChar c = qt[i];
    qsizetype n = 1;
    while (i + n < qt.size() && qt[i + n] == c)
        ++n;
    if ((c == 'd' || c == 'M') && n <= 2) return 1;
    if (c == 'y') return 1;
    if (c == 'h' || c == 'H' || c == 'm' || c == 's') return 2;
    return 0;
}

// A format of Qt's in the program's pattern codes: M month, m minute (n), H hour, AP the 12-hour
// mark; the time zone (t) goes, a two-digit year of a short date becomes four digits. The
// region's separator between two numbers of a date becomes "/", between two of a time ":", so
// that the locale's separators take their place when a date is shown.
std::string Muster(const QString& qt, bool vierstelligesJahr) {
    const QString datumstrenner = Trenner(qt);
    std::string aus;
    int vorher = 0; // the kind of number of the field before, 0 for none
    for (qsizetype i = 0; i < qt.size();) {
        const QChar c = qt[i];
        qsizetype n = 1;
        while (i + n < qt.size() && qt[i + n] == c)
            ++n;
        if (c == '\'') {
            const qsizetype ende = qt.indexOf('\'', i + 1);
            const QString text = qt.mid(i + 1, (ende < 0 ? qt.size() : ende) - i - 1);
            if (!text.isEmpty()) aus += '"' + text.toStdString() + '"';
            i = ende < 0 ? qt.size() : ende + 1;
            vorher = 0;
            continue;
        }
        const std::string lauf = qt.mid(i, n).toStdString();
        const int feld = Zahlfeld(qt, i);
        if (!c.isLetter() && c != ' ' && vorher != 0 && Zahlfeld(qt, i + n) == vorher &&
            (qt.mid(i, n) == datumstrenner || (vorher == 2 && n == 1))) {
            aus += vorher == 1 ? "/" : ":";
            i += n;
            continue;
        }
        vorher = feld;
        if (c == 'd')
            aus += lauf;
        else if (c == 'M')
            aus += std::string(size_t(n), 'm');
        else if (c == 'y')
            aus += vierstelligesJahr || n > 2 ? "yyyy" : "yy";
        else if (c == 'h' || c == 'H')
            aus += std::string(size_t(std::min<qsizetype>(n, 2)), 'h');
        else if (c == 'm')
            aus += std::string(size_t(std::min<qsizetype>(n, 2)), 'n');
        else if (c == 's')
            aus += std::string(size_t(std::min<qsizetype>(n, 2)), 's');
        else if (c == 'A' || c == 'a') {
            aus += c == 'A' ? "AM/PM" : "am/pm";
            if (i + n < qt.size() && (qt[i + n] == 'P' || qt[i + n] == 'p')) ++n;
        } else if (c == 'z' || c == 't' || c == 'P' || c == 'p') {
        } else {
            aus += lauf;
        }
        i += n;
    }
    while (!aus.empty() && (aus.back() == ' ' || aus.back() == ','))
        aus.pop_back();
    return aus;
}

// The region's form of dates as the program shows them.
VbFormat::Anzeigeform Form(const QLocale& l) {
    VbFormat::Anzeigeform f;
    const QString kurz = l.dateFormat(QLocale::ShortFormat);
    f.KurzesDatum = Muster(kurz, true);
    f.LangesDatum = Muster(l.dateFormat(QLocale::LongFormat), false);
    f.LangeZeit = Muster(l.timeFormat(QLocale::LongFormat), false);
    f.KurzeZeit = Muster(l.timeFormat(QLocale::ShortFormat), false);
    for (int t = 0; t < 7; ++t) {
        const int qtTag = t == 0 ? 7 : t; // Sunday first
        f.Tage[size_t(t)] = l.dayName(qtTag, QLocale::LongFormat).toStdString();
        f.KurzeTage[size_t(t)] = l.dayName(qtTag, QLocale::ShortFormat).toStdString();
    }
    for (int m = 0; m < 12; ++m) {
        f.Monate[size_t(m)] = l.monthName(m + 1, QLocale::LongFormat).toStdString();
        f.KurzeMonate[size_t(m)] = l.monthName(m + 1, QLocale::ShortFormat).toStdString();
    }
    f.Vormittag = l.amText().toStdString();
    f.Nachmittag = l.pmText().toStdString();
    return f;
}

} // namespace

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
    VbFormat::AnzeigeformSetzen(Form(gebiet));
    auto* app = QCoreApplication::instance();
    if (!app) return false;
    static std::unique_ptr<QTranslator> s_Qt;
    if (s_Qt) QCoreApplication::removeTranslator(s_Qt.get());
    s_Qt = std::make_unique<QTranslator>();
    // Qt's English file holds its plural forms; without it Qt's built-in English texts stay.
    const bool geladen = s_Qt->load(gebiet, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (geladen) QCoreApplication::installTranslator(s_Qt.get());
    return geladen || gebiet.language() == QLocale::English;
}

} // namespace Qtsprache
