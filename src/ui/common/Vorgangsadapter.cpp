#include "ui/common/Vorgangsadapter.h"

#include <QThread>
#include <QTimer>

Vorgangsadapter::Vorgangsadapter(QObject* fenster, Ziel& ziel, int intervallMs)
    : QObject(fenster), m_Fenster(fenster), m_Ziel(ziel), m_Intervall(intervallMs) {}

bool Vorgangsadapter::ImFenster() const { return QThread::currentThread() == m_Fenster->thread(); }

// Each setter changes the state under the lock; on the window's thread the state is shown at
// once, from elsewhere the window is woken (once until it has applied the state).
template <class F> void Vorgangsadapter::Aendern(F aendern) {
    {
        std::lock_guard lock(m_Mutex);
        aendern(m_Stand);
        if (!ImFenster()) {
            Wecken();
            return;
        }
    }
    Anwenden();
}

void Vorgangsadapter::SetVorgangInfo(int index, const std::string& text) {
    if (index < 0 || index >= kLabels) return;
    Aendern([&](Stand& s) { s.Info[index] = text; });
}

void Vorgangsadapter::SetFortschrittMax(int index, int max) {
    if (index < 0 || index >= kBalken) return;
    Aendern([&](Stand& s) { s.Max[index] = max; });
}

void Vorgangsadapter::SetFortschrittWert(int index, int wert) {
    if (index < 0 || index >= kBalken) return;
    Aendern([&](Stand& s) { s.Wert[index] = wert; });
}

void Vorgangsadapter::SetFortschrittText(int index, const std::string& text) {
    if (index < 0 || index >= kBalken) return;
    Aendern([&](Stand& s) { s.Text[index] = text; });
}

void Vorgangsadapter::SetCaption(const std::string& text) {
    Aendern([&](Stand& s) { s.Caption = text; });
}

void Vorgangsadapter::LogLine(const std::string& zeit, const std::string& text, long farbe, bool fett) {
    Aendern([&](Stand& s) { s.Log.push_back({zeit, text, farbe, fett}); });
}

void Vorgangsadapter::Auftrag(std::function<void()> f) {
    if (ImFenster()) {
        Anwenden();
        f();
        return;
    }
    std::lock_guard lock(m_Mutex);
    m_Schritte.push_back({std::move(m_Stand), std::move(f)});
    m_Stand = {};
    Wecken();
}

void Vorgangsadapter::Blockierend(const std::function<void()>& f) {
    if (ImFenster()) {
        Anwenden();
        f();
        return;
    }
    QMetaObject::invokeMethod(
        this,
        [this, &f] {
            Anwenden();
            f();
        },
        Qt::BlockingQueuedConnection);
}

void Vorgangsadapter::Wecken() {
    if (m_Geweckt) return;
    m_Geweckt = true;
    ++m_Weckrufe;
    QMetaObject::invokeMethod(this, [this] { Geweckt(); }, Qt::QueuedConnection);
}

void Vorgangsadapter::Geweckt() {
    const auto seit = std::chrono::steady_clock::now() - m_Zuletzt;
    if (seit >= m_Intervall) {
        Anwenden();
        return;
    }
    // Too soon after the last application: once more when the interval is over. The wake-up
    // stays pending until then, so the worker posts no other.
    const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(m_Intervall - seit);
    QTimer::singleShot(rest, this, [this] { Anwenden(); });
}

void Vorgangsadapter::Anwenden() {
    if (m_Anwendend) {
        // Window work that lets events run (a pane switch) must not apply later values before
        // the earlier ones it interrupted: once it has returned.
        QTimer::singleShot(0, this, [this] { Anwenden(); });
        return;
    }
    m_Anwendend = true;
    struct Ende {
        bool& b;
        ~Ende() { b = false; }
    } ende{m_Anwendend};
    Stand stand;
    std::vector<Schritt> schritte;
    {
        std::lock_guard lock(m_Mutex);
        stand = std::move(m_Stand);
        m_Stand = {};
        schritte.swap(m_Schritte);
        m_Geweckt = false;
    }
    m_Zuletzt = std::chrono::steady_clock::now();
    ++m_Anwendungen;
    for (auto& s : schritte) {
        Zeigen(s.Vorher);
        s.Auftrag();
    }
    Zeigen(stand);
}

void Vorgangsadapter::Zeigen(Stand& s) {
    if (!s.Log.empty()) m_Ziel.ZeigeLogZeilen(s.Log);
    for (int i = 0; i < kLabels; ++i)
        if (s.Info[i]) m_Ziel.ZeigeVorgangInfo(i, *s.Info[i]);
    for (int i = 0; i < kBalken; ++i) {
        if (s.Max[i]) m_Ziel.ZeigeFortschrittMax(i, *s.Max[i]);
        if (s.Wert[i]) m_Ziel.ZeigeFortschrittWert(i, *s.Wert[i]);
        if (s.Text[i]) m_Ziel.ZeigeFortschrittText(i, *s.Text[i]);
    }
    if (s.Caption) m_Ziel.ZeigeCaption(*s.Caption);
}
