#include "ui/common/StartURL.h"

#include <QDesktopServices>
#include <QUrl>

namespace z_Internet {
void StartURL(const std::string& address) {
    const QString text = QString::fromStdString(address);
    QUrl url = QUrl::fromUserInput(text);
    if (url.isValid()) QDesktopServices::openUrl(url);
}
} // namespace z_Internet
