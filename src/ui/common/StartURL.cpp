#include "ui/common/StartURL.h"

#include "filesystem/ShellLauncher.h"
#include "platform/z_Translate.h"
#include "ui/common/Unicode.h"

#include <QUrl>

namespace z_Internet {
bool DesktopOeffnen(const QUrl& url) {
    return url.isValid() &&
           z_ShellLauncher::Current().Start({"xdg-open", url.toString(QUrl::FullyEncoded).toStdString()}, "");
}

bool StartURL(const std::string& address) {
    const QUrl url = QUrl::fromUserInput(QString::fromStdString(address));
    if (DesktopOeffnen(url)) return true;
    // Without a program of the desktop for it nothing would open, and nothing say so.
    Unicode::MsgBoxW(TL(20041,
                        "Die Adresse '%1' konnte nicht geöffnet werden: auf diesem Desktop ist kein "
                        "Programm zum Anzeigen von Webseiten eingerichtet.",
                        address),
                     Unicode::vbExclamation);
    return false;
}
} // namespace z_Internet
