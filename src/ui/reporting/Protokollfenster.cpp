#include "ui/reporting/Protokollfenster.h"

#include "controls/layout/qxSplitter2/Splitter2.h"
#include "platform/RunContext.h"
#include "platform/modMainAll.h"
#include "platform/z_Translate.h"
#include "reporting/LogWartung.h"
#include "ui/reporting/ProtokollModell.h"
#include "ui/common/z_HtmlHelp.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

using z_Translate::TL;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Drawing of the list suspended for the life of the guard.
struct OhneZeichnen {
    QWidget* w;
    explicit OhneZeichnen(QWidget* widget) : w(widget) { w->setUpdatesEnabled(false); }
    ~OhneZeichnen() { w->setUpdatesEnabled(true); }
};

QAction* NeueAktion(QObject* parent, int id, const QString& caption, bool checkable, bool checked = false) {
    auto* a = new QAction(caption, parent);
    a->setData(id);
    a->setObjectName(QStringLiteral("cmd%1").arg(id));
    a->setCheckable(checkable);
    a->setChecked(checked);
    return a;
}

} // namespace

Protokollfenster::Protokollfenster(bool scheduler, QWidget* parent) : QWidget(parent), m_Scheduler(scheduler) {
    setObjectName(QStringLiteral("Protokollfenster"));
    splProtokoll = new Splitter2(this);
    splProtokoll->setObjectName(QStringLiteral("splProtokoll"));
    splProtokoll->SetSplitterOrientation(Splitter2::Horizontal);
    splProtokoll->SetSplitterShowBar(false);
    splProtokoll->SetControlKeepProportion(false);
    splProtokoll->SetSplitterSize(0);

    picProtokollfenster = new QWidget(splProtokoll);
    picProtokollfenster->setObjectName(QStringLiteral("picProtokollfenster"));
    cbrProtokollfenster = new QToolBar(picProtokollfenster);
    cbrProtokollfenster->setObjectName(QStringLiteral("cbrProtokollfenster"));
    cbrProtokollfenster->setToolButtonStyle(Qt::ToolButtonIconOnly);
    cbrProtokollfenster->setIconSize(QSize(16, 16));
    auto* lay = new QVBoxLayout(picProtokollfenster);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(cbrProtokollfenster);

    m_Modell = new ProtokollModell(this);
    tlLog = new QTreeView(splProtokoll);
    tlLog->setObjectName(QStringLiteral("tlLog"));
    tlLog->setModel(m_Modell);
    tlLog->viewport()->installEventFilter(this);
    connect(cbrProtokollfenster, &QToolBar::actionTriggered, this, [this](QAction* a) {
        if (a->data().isValid()) cbrProtokollfenster_Execute(a->data().toInt());
    });

    splProtokoll->SetControl1(picProtokollfenster);
    splProtokoll->SetControl2(tlLog);
    modGlobalFunctions::LogWindow_InitToolbar(*this);
    modGlobalFunctions::LogWindow_Init(*this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(splProtokoll);
}

QAction* Protokollfenster::Aktion(int id) const {
    for (QAction* a : cbrProtokollfenster->actions())
        if (a->data().toInt() == id && id != 0) return a;
    return nullptr;
}

bool Protokollfenster::Zeilenumbruch() const { return tlLog->wordWrap(); }

void Protokollfenster::LogZeile(const QString& time, const QString& text, quint32 farbe, bool fett) {
    m_Modell->Hinzufuegen({time, text, farbe, fett});
    if (m_MaxZeilen > 0 && m_Modell->Anzahl() > m_MaxZeilen) m_Modell->Entfernen(1);
    // Scrolling lays out every row: once for all lines added before the window is idle again.
    if (!m_ZumEndePending) {
        m_ZumEndePending = true;
        QTimer::singleShot(0, this, [this] {
            m_ZumEndePending = false;
            tlLog->scrollToBottom();
        });
    }
    const QString tag = tlLog->property("Tag").toString();
    if (tag.isEmpty() || tag == QLatin1String("0")) modGlobalFunctions::LogWindow_ResizeColumns(*this);
}

void Protokollfenster::OptionenAnwenden(bool zeilenumbruch, const QFont& font) {
    tlLog->setWordWrap(zeilenumbruch);
    Aktion(cmdZeilenumbruch)->setChecked(zeilenumbruch);
    tlLog->setFont(font);
    modGlobalFunctions::LogWindow_ResizeColumns(*this);
}

void Protokollfenster::cbrProtokollfenster_Execute(int id) {
    modGlobalFunctions::LogWindow_MenuAktionen(std::to_string(id), *this);
    modMainAll::StoreSettings(m_Scheduler ? "OptionenTimer" : "Optionen", "ZeilenumbruchProtokoll",
                              Zeilenumbruch() ? "1" : "0");
}

bool Protokollfenster::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tlLog->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::RightButton) {
            const QModelIndex idx = tlLog->indexAt(me->position().toPoint());
            if (idx.isValid()) {
                tlLog->selectionModel()->select(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                tlLog->selectionModel()->setCurrentIndex(idx, QItemSelectionModel::NoUpdate);
            }
            modGlobalFunctions::ShowLogKontextMenu(*this);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Protokollfenster::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    splProtokoll->SetSplitterPosition(cbrProtokollfenster->isVisible() ? cbrProtokollfenster->sizeHint().height()
                                                                        : splProtokoll->Control1MinSize());
    modGlobalFunctions::LogWindow_ResizeColumns(*this);
}

namespace modGlobalFunctions {

void LogWindow_InitToolbar(Protokollfenster& pane) {
    QToolBar* bar = pane.cbrProtokollfenster;
    bar->clear();
    bar->setWindowTitle(Q(TL(2549, "Symbolleiste")));
    auto* label = new QLabel(Q(TL(2550, "Protokoll")).toUpper(), bar);
    label->setObjectName(QStringLiteral("lblProtokoll"));
    label->setContentsMargins(4, 0, 8, 0);
    bar->addWidget(label);
    struct Knopf {
        int id;
        std::string caption;
        bool gruppe, haken;
        QStyle::StandardPixmap bild;
    };
    const Knopf knoepfe[] = {
        {Protokollfenster::cmdAlle, TL(3152, "alle Protokolleinträge anzeigen"), true, true, QStyle::SP_FileDialogDetailedView},
        {Protokollfenster::cmdNurFehler, TL(3153, "nur Fehlermeldungen anzeigen"), false, true, QStyle::SP_MessageBoxCritical},
        {Protokollfenster::cmdZeilenumbruch, TL(3154, "Zeilenumbruch"), true, true, QStyle::SP_ArrowBack},
        {Protokollfenster::cmdMaximieren, TL(3318, "Fenster maximieren"), false, true, QStyle::SP_TitleBarMaxButton},
        {Protokollfenster::cmdLeeren, TL(3938, "Protokollfenster leeren"), true, false, QStyle::SP_DialogResetButton},
        {Protokollfenster::cmdFehlerinformationen, TL(3155, "Fehlerinformationen"), true, false, QStyle::SP_DialogHelpButton},
        {Protokollfenster::cmdFehlerprotokoll, TL(3704, "Fehlerprotokoll"), false, false, QStyle::SP_FileIcon},
    };
    for (const Knopf& k : knoepfe) {
        if (k.gruppe) bar->addSeparator();
        QAction* a = NeueAktion(bar, k.id, Q(k.caption), k.haken, k.id == Protokollfenster::cmdAlle);
        a->setIcon(bar->style()->standardIcon(k.bild));
        bar->addAction(a);
    }
}

void LogWindow_Init(Protokollfenster& pane) {
    QTreeView* tl = pane.tlLog;
    OhneZeichnen oz(tl);
    pane.m_Modell->Leeren();
    tl->setRootIsDecorated(false);
    tl->setUniformRowHeights(false);
    tl->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tl->setSelectionBehavior(QAbstractItemView::SelectRows);
    tl->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tl->setTextElideMode(Qt::ElideNone);
    tl->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    tl->header()->hide();
    tl->header()->setStretchLastSection(false);
    tl->header()->setSectionResizeMode(QHeaderView::Interactive);
    tl->setWordWrap(true);
    if (QAction* a = pane.Aktion(Protokollfenster::cmdZeilenumbruch)) a->setChecked(true);
}

void LogWindow_ResizeColumns(Protokollfenster& pane) {
    QTreeView* tl = pane.tlLog;
    const int bar = tl->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tl);
    int w = 0;
    bool ok = false;
    const int tag = tl->property("Tag").toString().toInt(&ok);
    const int rows = pane.m_Modell->rowCount();
    if (ok && tag != 0) {
        w = bar;
    } else if (rows > 0 && tl->viewport()->height() < tl->sizeHintForRow(0) * rows) {
        w = bar;
        tl->setProperty("Tag", QStringLiteral("1"));
    }
    OhneZeichnen oz(tl);
    tl->resizeColumnToContents(ProtokollModell::SpalteTime);
    const int rest = tl->width() - 2 * tl->frameWidth() - w - tl->columnWidth(ProtokollModell::SpalteTime);
    if (tl->wordWrap()) {
        tl->setColumnWidth(ProtokollModell::SpalteText, std::max(rest, 1));
    } else {
        tl->resizeColumnToContents(ProtokollModell::SpalteText);
        const int inhalt = tl->columnWidth(ProtokollModell::SpalteText);
        tl->setColumnWidth(ProtokollModell::SpalteText, std::max(inhalt, rest));
    }
}

void LogWindow_MenuAktionen(const std::string& id, Protokollfenster& pane) {
    QTreeView* tl = pane.tlLog;
    QAction* alle = pane.Aktion(Protokollfenster::cmdAlle);
    QAction* fehler = pane.Aktion(Protokollfenster::cmdNurFehler);
    int nr = 0;
    try {
        nr = std::stoi(id);
    } catch (const std::exception&) {
        return;
    }
    switch (nr) {
    case Protokollfenster::cmdAlle: {
        {
            OhneZeichnen oz(tl);
            pane.m_Modell->AlleZeigen();
            tl->clearSelection();
            tl->scrollToBottom();
        }
        alle->setChecked(true);
        fehler->setChecked(false);
        break;
    }
    case Protokollfenster::cmdNurFehler: {
        {
            OhneZeichnen oz(tl);
            tl->clearSelection();
            pane.m_Modell->NurFehler();
        }
        alle->setChecked(false);
        fehler->setChecked(true);
        break;
    }
    case Protokollfenster::cmdLeeren: {
        OhneZeichnen oz(tl);
        pane.m_Modell->Leeren();
        break;
    }
    case Protokollfenster::cmdKopieren: {
        QString text;
        for (const QModelIndex& i : tl->selectionModel()->selectedRows()) {
            const auto& z = pane.m_Modell->Sichtbar(i.row());
            text += z.Time + QStringLiteral("  ") + z.Text + QStringLiteral("\r\n");
        }
        QApplication::clipboard()->clear();
        QApplication::clipboard()->setText(text);
        break;
    }
    case Protokollfenster::cmdSymbolleiste: {
        const bool sichtbar = !pane.cbrProtokollfenster->isVisible();
        pane.cbrProtokollfenster->setVisible(sichtbar);
        pane.splProtokoll->SetControl1Visible(sichtbar);
        break;
    }
    case Protokollfenster::cmdZeilenumbruch: {
        tl->setWordWrap(!tl->wordWrap());
        pane.Aktion(Protokollfenster::cmdZeilenumbruch)->setChecked(tl->wordWrap());
        LogWindow_ResizeColumns(pane);
        break;
    }
    case Protokollfenster::cmdMaximieren: {
        // The Tag of the bar holds the main splitter's position while the pane is maximised.
        QAction* a = pane.Aktion(Protokollfenster::cmdMaximieren);
        Splitter2* spl = pane.SplMain();
        QToolBar* cbr = pane.cbrProtokollfenster;
        const QString tag = cbr->property("Tag").toString();
        if (tag.isEmpty()) {
            a->setChecked(true);
            cbr->setProperty("Tag", QString::number(spl ? spl->SplitterPosition() : 0));
            if (spl) spl->SetSplitterPosition(spl->Control1MinSize());
        } else {
            a->setChecked(false);
            if (spl) spl->SetSplitterPosition(tag.toInt());
            cbr->setProperty("Tag", QString());
        }
        break;
    }
    case Protokollfenster::cmdFehlerinformationen:
        z_HtmlHelp::ShowHelpTopic("t_fehlermeldungen.htm");
        break;
    case Protokollfenster::cmdFehlerprotokoll:
        modGlobalFunctions::OpenLogFile(Ctx().LogOrdner + "/error.log", false);
        break;
    default:
        break;
    }
}

void ShowLogKontextMenu(Protokollfenster& pane) {
    delete pane.m_Kontextmenu;
    auto* menu = new QMenu(&pane);
    pane.m_Kontextmenu = menu;
    menu->setObjectName(QStringLiteral("Protokoll"));
    menu->setTitle(Q(TL(2550, "Protokoll")));
    if (pane.tlLog->selectionModel()->hasSelection())
        menu->addAction(NeueAktion(menu, Protokollfenster::cmdKopieren, Q(TL(2378, "Kopieren")), false));
    menu->addSeparator();
    menu->addAction(NeueAktion(menu, Protokollfenster::cmdFehlerinformationen, Q(TL(2381, "Fehlerinformationen")),
                               false));
    menu->addSeparator();
    menu->addAction(NeueAktion(menu, Protokollfenster::cmdSymbolleiste, Q(TL(2551, "Symbolleiste")), true,
                               pane.cbrProtokollfenster->isVisible()));
    menu->addAction(NeueAktion(menu, Protokollfenster::cmdZeilenumbruch, Q(TL(2552, "Zeilenumbruch")), true,
                               pane.Zeilenumbruch()));
    menu->addSeparator();
    menu->addAction(NeueAktion(menu, Protokollfenster::cmdMaximieren, Q(TL(3319, "Fenster maximieren")), true,
                               pane.Aktion(Protokollfenster::cmdMaximieren)->isChecked()));
    QObject::connect(menu, &QMenu::triggered, &pane, [&pane](QAction* a) {
        pane.cbrProtokollfenster_Execute(a->data().toInt());
    });
    menu->popup(QCursor::pos());
}

void LogWindow_Disable(Protokollfenster& pane) {
    {
        OhneZeichnen oz(pane.tlLog);
        pane.m_Modell->AlleZeigen();
    }
    pane.Aktion(Protokollfenster::cmdAlle)->setChecked(true);
    pane.Aktion(Protokollfenster::cmdNurFehler)->setChecked(false);
    for (int id : {Protokollfenster::cmdAlle, Protokollfenster::cmdNurFehler, Protokollfenster::cmdFehlerprotokoll})
        pane.Aktion(id)->setEnabled(false);
}

void LogWindow_Enable(Protokollfenster& pane) {
    for (QAction* a : pane.cbrProtokollfenster->actions()) a->setEnabled(true);
}

} // namespace modGlobalFunctions
