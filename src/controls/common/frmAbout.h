#pragma once
// The About box of the control libraries: the library's title and version, a notice naming the
// maker, and a button that opens the maker's web site. "Web" is both the default and the cancel
// button: Enter and Escape open the site and leave the box open; "OK" and the title bar close it.
#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace qxControls {

struct LibraryInfo {
    QString Title;
    int Major = 1, Minor = 0, Revision = 0;
};

class frmAbout : public QDialog {
    Q_OBJECT
  public:
    explicit frmAbout(const LibraryInfo& library, QWidget* parent = nullptr);

    // Shows the box modally and returns when it is closed.
    static void ShowAbout(const LibraryInfo& library, QWidget* parent = nullptr);
    // The maker's web address that "Web" opens.
    static QString WebAddress();
    // How the address is opened (tests replace it; empty restores the desktop's browser).
    static void SetWebOpener(std::function<void(const QString&)> opener);

    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblDescription;
    QPushButton* cmdWeb;
    QPushButton* cmdOK;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void cmdWeb_Click();
};

} // namespace qxControls
