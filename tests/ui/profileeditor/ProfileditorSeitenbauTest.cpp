// The part of the common page builder the editor's table-driven pages stand on: a control named
// as its table row names it (with its index), a check box of the editor's own kind fitted like one
// of the builder's, the option groups, the caption-switch frames and the spin boxes for any value.
#include "WindowTest.h"

#include "controls/input/qxSpinTextbox/SpinTextbox.h"
#include "controls/layout/qxFrame/qxFrame.h"
#include "ui/common/Seitenbau.h"
#include "ui/profileeditor/Umbruchhaken.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstdint>
#include <limits>

namespace {

TEST(ProfileditorSeitenbauTest, NamenMitUndOhneIndex) {
    const struct {
        const char* name;
        int index; // -1: no index
    } faelle[] = {{"chkA", -1}, {"chkA(0)", 0}, {"optB(12)", 12}, {"cbo(", -1}, {"(3)", -1}};
    for (const auto& f : faelle) {
        QLabel l;
        Seitenbau::Benennen(&l, f.name);
        EXPECT_EQ(l.objectName(), f.name);
        const QVariant index = l.property("Index");
        if (f.index < 0)
            EXPECT_FALSE(index.isValid()) << f.name;
        else
            EXPECT_EQ(index.toInt(), f.index) << f.name;
    }
}

// A box of the caller's kind joins a column as one made by the builder does, keeps its caption
// without a text, and reports a change only when asked to.
TEST(ProfileditorSeitenbauTest, EigenerHakenWieEinGebauter) {
    int meldungen = 0;
    const Seitenbau bau([&] { ++meldungen; });
    QWidget spalte;
    auto* l = new QVBoxLayout(&spalte);
    QCheckBox* c = bau.Einrichten(new Umbruchhaken("chkX", &spalte), "chkX(2)", 0, nullptr);
    EXPECT_EQ(l->indexOf(c), 0);
    EXPECT_EQ(c->text(), "chkX");
    EXPECT_EQ(c->property("Index").toInt(), 2);
    EXPECT_FALSE(c->property("tlTag").isValid()) << "no text number, nothing to translate";
    c->setChecked(true);
    EXPECT_EQ(meldungen, 1);

    QCheckBox* still = bau.Einrichten(new QCheckBox, "chkY", 2604, "Passwort im Klartext anzeigen", false);
    EXPECT_EQ(still->text(), "Passwort im Klartext anzeigen");
    EXPECT_EQ(still->property("tlTag").toString(), "2604T-");
    still->setChecked(true);
    EXPECT_EQ(meldungen, 1);
    EXPECT_EQ(still->parentWidget(), nullptr) << "placed by the caller only";
    delete still;
}

TEST(ProfileditorSeitenbauTest, OptionsgruppeUndSchalterrahmen) {
    int meldungen = 0;
    const Seitenbau bau([&] { ++meldungen; });
    QWidget seite;
    auto* form = new QGridLayout(&seite);
    QButtonGroup* g = bau.Optionsgruppe(&seite, "optModus", 3);
    ASSERT_EQ(g->buttons().size(), 3);
    EXPECT_EQ(g->objectName(), "optModus");
    EXPECT_EQ(form->count(), 0) << "a grid's caller places the buttons";
    for (int i = 0; i < 3; ++i) {
        QAbstractButton* o = g->button(i);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->objectName(), QString("optModus(%1)").arg(i));
        EXPECT_EQ(o->property("Index").toInt(), i);
        EXPECT_EQ(o->text(), QString::number(i));
        EXPECT_FALSE(o->property("tlTag").isValid());
    }
    EXPECT_TRUE(g->exclusive());
    g->button(2)->setChecked(true);
    g->button(0)->setChecked(true);
    EXPECT_EQ(meldungen, 3) << "one on, one on and one off";

    qxFrame* r = bau.Schalterrahmen(&seite, "qxFrame1(7)", 0, "qxFrame1(7)");
    EXPECT_TRUE(r->ShowCheckbox());
    EXPECT_EQ(r->property("Index").toInt(), 7);
    EXPECT_GE(r->minimumHeight(), 2 * r->fontMetrics().height());
    EXPECT_EQ(r->layout(), nullptr);
}

TEST(ProfileditorSeitenbauTest, ZahlfeldFuerJedenWert) {
    int meldungen = 0;
    const Seitenbau bau([&] { ++meldungen; });
    QWidget seite;
    SpinTextbox* s = bau.Zahlfeld(&seite, "stbAlle(3)");
    EXPECT_EQ(s->property("Index").toInt(), 3);
    // The box's own floor is one above the lowest 32-bit value.
    EXPECT_LE(s->Min(), -std::numeric_limits<int32_t>::max());
    EXPECT_EQ(s->Max(), std::numeric_limits<int32_t>::max());
    for (const int v : {std::numeric_limits<int32_t>::max(), -std::numeric_limits<int32_t>::max(), 0}) {
        s->SetValue(v);
        EXPECT_EQ(s->Value(), v);
    }
    EXPECT_GE(meldungen, 3);
}

} // namespace
