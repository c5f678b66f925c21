// The options window in the main window: applying saved options, the theme preview and the
// 32-pixel pictures of its page tree.
#include "ui/mainwindow/frmMain.h"
#include "ui/options/OptionenHost.h"

#include "platform/Programmoptionen.h"
#include "ui/common/Bilder.h"

namespace {

class Anbindung : public OptionenHost {
  public:
    explicit Anbindung(frmMain& f) : m_f(f) {}
    void OptionenAnwenden() override {
        modGlobalFunctions::OptionenLaden();
        m_f.OptionenLadenMain(true);
    }
    void ThemeVorschau(int theme) override { m_f.ChangeTheme(theme); }
    QIcon Bild32(int nummer) const override { return Bilder::Icon(Bilder::Liste::Haupt32, nummer); }

  private:
    frmMain& m_f;
};

} // namespace

std::unique_ptr<OptionenHost> frmMain::OptionenAnbindung(frmMain& f) {
    return std::make_unique<Anbindung>(f);
}
