#include "ui/profilelist/Fragedialog.h"

#include "ui/common/Dialogstil.h"
#include "ui/common/Qtext.h"
#include "ui/common/Twips.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace Fragedialog {

QLabel* Anfang(QDialog* d, const char* name, const std::string& titel, const std::string& frage) {
    d->setObjectName(name);
    d->setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    d->setWindowTitle(Q(titel));
    Dialogstil::Anwenden(d);
    auto* l = new QLabel(Q(frage), d);
    l->setObjectName("lblFrage");
    QFont f = l->font();
    f.setPointSizeF(9);
    f.setBold(true);
    l->setFont(f);
    return l;
}

std::pair<QPushButton*, QPushButton*> OKAbbrechen(QDialog* d, const std::string& ok,
                                                  const std::string& abbrechen) {
    auto* okKnopf = new QPushButton(Q(ok), d);
    okKnopf->setObjectName("cmdOK");
    okKnopf->setDefault(true);
    auto* abbrechenKnopf = new QPushButton(Q(abbrechen), d);
    abbrechenKnopf->setObjectName("cmdAbbrechen");
    for (QPushButton* b : {okKnopf, abbrechenKnopf})
        b->setFixedSize(Twips::ZuPixelX(1290), Twips::ZuPixelY(360));
    return {okKnopf, abbrechenKnopf};
}

} // namespace Fragedialog
