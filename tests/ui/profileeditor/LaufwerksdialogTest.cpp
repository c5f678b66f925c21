// The drive-link dialog has its size and layout before it is first shown: a window mapped
// without a window manager keeps the size it had at that moment.
#include "ui/common/Twips.h"
#include "ui/profileeditor/frmLW.h"

#include "WindowTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using testsupport::Screenshot;

TEST(Laufwerksdialog, HatSeineGroesseSchonVorDemZeigen) {
    QWidget besitzer;
    besitzer.resize(800, 600);
    frmLW d(&besitzer);
    const QSize vorher = d.size();
    EXPECT_GT(vorher.width(), Twips::ZuPixelX(4500, &d)) << "the folder field's width and its label";
    EXPECT_GT(vorher.height(), 5 * d.txtOrdner->sizeHint().height());
    EXPECT_EQ(vorher, d.sizeHint());
    // Every control lies inside the dialog already.
    for (QWidget* w : {static_cast<QWidget*>(d.cboLW), static_cast<QWidget*>(d.txtOrdner),
                       static_cast<QWidget*>(d.cmdOrdner), static_cast<QWidget*>(d.txtPW),
                       static_cast<QWidget*>(d.chkPasswortKlartext), static_cast<QWidget*>(d.cmdCancel)})
        EXPECT_TRUE(d.rect().contains(w->geometry())) << w->objectName().toStdString();
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // Filling the letter list at the first activation changes nothing of the size.
    EXPECT_EQ(d.cboLW->count(), 27);
    EXPECT_EQ(d.size(), vorher);
    Screenshot(&d, "frmLW_vor_dem_Zeigen");
}
