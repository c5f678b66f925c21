#pragma once
// Window tests in English: the English language file loaded for the test's life, the texts a
// user reads on a window and its menus, and those of them that still look German.
#include "platform/RunContext.h"
#include "platform/z_Translate.h"
#include "ui/common/Qtsprache.h"
#include "controls/layout/qxFrame/qxFrame.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QStringList>
#include <QTabWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace testsupport {

// The English language file beside the test program, where the build puts it beside the program.
inline std::string Sprachdatei() {
    return (QCoreApplication::applicationDirPath() + "/lang_en.txt").toStdString();
}

// While it lives, the program speaks English (its texts and Qt's own); German again afterwards.
class EnglischeSprache {
  public:
    explicit EnglischeSprache(const std::string& sprachdatei) {
        geladen = z_Translate::LoadLanguageFile(sprachdatei);
        EXPECT_TRUE(geladen) << sprachdatei;
        Ctx().SprachID = 9;
        EXPECT_TRUE(Qtsprache::Anwenden(9));
    }
    ~EnglischeSprache() {
        z_Translate::UseGerman();
        Ctx().SprachID = 7;
        Qtsprache::Anwenden(7);
    }
    EnglischeSprache(const EnglischeSprache&) = delete;
    EnglischeSprache& operator=(const EnglischeSprache&) = delete;
    bool geladen = false;
};

// The texts a user reads on a window, on all its pages (shown or not) and in its menus: captions,
// labels, buttons, frames, group boxes, tabs, list and tree rows, column titles and tips.
inline std::set<QString> SichtbareTexte(QWidget* fenster) {
    std::set<QString> t;
    const auto nimm = [&t](const QString& s) {
        if (!s.isEmpty()) t.insert(s);
    };
    nimm(fenster->windowTitle());
    for (QWidget* w : fenster->findChildren<QWidget*>()) {
        if (auto* l = qobject_cast<QLabel*>(w)) nimm(l->text());
        if (auto* b = qobject_cast<QAbstractButton*>(w)) nimm(b->text());
        if (auto* f = qobject_cast<qxFrame*>(w)) nimm(f->Caption());
        if (auto* g = qobject_cast<QGroupBox*>(w)) nimm(g->title());
        if (auto* r = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < r->count(); ++i)
                nimm(r->tabText(i));
        if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i)
                nimm(c->itemText(i));
        if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model()) {
            const QAbstractItemModel* m = v->model();
            for (int s = 0; s < m->columnCount(); ++s)
                nimm(m->headerData(s, Qt::Horizontal).toString());
            // The rows, their children included (a small window's rows; the first thousands).
            std::vector<QModelIndex> offen{QModelIndex()};
            for (size_t n = 0; !offen.empty() && n < 5000;) {
                const QModelIndex eltern = offen.back();
                offen.pop_back();
                for (int r = 0; r < m->rowCount(eltern); ++r)
                    for (int s = 0; s < m->columnCount(eltern); ++s, ++n) {
                        const QModelIndex i = m->index(r, s, eltern);
                        nimm(i.data().toString());
                        nimm(i.data(Qt::ToolTipRole).toString());
                        if (s == 0 && m->hasChildren(i)) offen.push_back(i);
                    }
            }
        }
        nimm(w->toolTip());
    }
    for (QAction* a : fenster->findChildren<QAction*>()) {
        nimm(a->text());
        nimm(a->toolTip());
    }
    for (QMenu* m : fenster->findChildren<QMenu*>())
        nimm(m->title());
    return t;
}

// Those of `texte` that look German: a German letter (the tests' data hold none) or a common
// German word of the program's texts.
inline QStringList DeutscheTexte(const std::set<QString>& texte) {
    static const QRegularExpression deutsch(
        "[äöüßÄÖÜ]|[Kk]onflikt|\\b(und|oder|nicht|der|die|das|mit|von|bei|Datei|Dateien|Ordner|Profil|"
        "Kopiervorgang|"
        "Quelle|Ziel|Abbrechen|Optionen|Einstellungen|Vorschau|Sicherung|Aufgabe|Hilfe|Bytes)\\b|\\d-Bit\\b");
    QStringList uebrig;
    for (const QString& t : texte)
        if (deutsch.match(t).hasMatch()) uebrig << t;
    return uebrig;
}

} // namespace testsupport
