/*
 * Wraps Qt's directory dialog, with paths crossing between std::string and QString as UTF-8.
 */
#include "ui/common/BrowseForFolder.h"

#include <QFileDialog>

namespace z_Filesystem {

std::string xBrowseForFolder(const std::string& startFolder, const std::string& caption, bool /*pathField*/,
                             QWidget* owner) {
    // Cancelling gives a null QString, which toStdString turns into "".
    return QFileDialog::getExistingDirectory(owner, QString::fromStdString(caption),
                                             QString::fromStdString(startFolder), QFileDialog::ShowDirsOnly)
        .toStdString();
}

} // namespace z_Filesystem
