/*
 * Supplies translated weekday, month and ordinal texts, plus a switch for enabling controls. Each
 * text function uses its zero-based index twice, as the place in its German table and as the
 * offset of the text number given to z_Translate::TL, so the two must stay in step. No index is
 * checked; callers must keep within the table.
 */
#pragma once
// Texts and small helpers the task editor's files share.
#include "platform/z_Translate.h"
#include "ui/common/Qtext.h"

#include <QString>
#include <QWidget>

#include <string>

namespace frmTaskHilfen {

using ::Q;

inline std::string Wochentag(int w) {
    static const char* namen[7] = {"Montag",  "Dienstag", "Mittwoch", "Donnerstag",
                                   "Freitag", "Samstag",  "Sonntag"};
    // Monday is 0, so Sunday gives 3712 + 6 = 3718, right before the months at 3719.
    return z_Translate::TL(3712 + w, namen[w]);
}
inline std::string Ordinal(int k) {
    static const char* namen[4] = {"1.", "2.", "3.", "4."};
    return z_Translate::TL(3708 + k, namen[k]);
}
inline std::string LetzterKurz(int w) {
    static const char* namen[7] = {"letzten Mo", "letzten Di", "letzten Mi", "letzten Do",
                                   "letzten Fr", "letzten Sa", "letzten So"};
    // Monday has its own number, 2403; Tuesday to Sunday use 3754 to 3759.
    return z_Translate::TL(w == 0 ? 2403 : 3753 + w, namen[w]);
}
inline std::string LetzterLang(int w) {
    static const char* namen[7] = {"letzten Montag",     "letzten Dienstag", "letzten Mittwoch",
                                   "letzten Donnerstag", "letzten Freitag",  "letzten Samstag",
                                   "letzten Sonntag"};
    return z_Translate::TL(3760 + w, namen[w]);
}
inline std::string MonatLang(int m) {
    static const char* namen[12] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                                    "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    return z_Translate::TL(3719 + m, namen[m]);
}
inline std::string MonatKurz(int m) {
    static const char* namen[12] = {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun",
                                    "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    return z_Translate::TL(3731 + m, namen[m]);
}

// Enables a control through its own Enabled property where it has one (the frames, pickers and
// spin boxes keep their state there), else as a widget.
inline void An(QWidget* w, bool an) {
    // Property names are case-sensitive, so QWidget's own "enabled" does not match here.
    if (w->metaObject()->indexOfProperty("Enabled") >= 0)
        w->setProperty("Enabled", an);
    else
        w->setEnabled(an);
}

} // namespace frmTaskHilfen
