#pragma once
// The bridge between a run working on a worker thread and the window that hosts it. The worker
// sets the newest value per control (labels, bars, caption) in a small shared state and appends
// log lines; at most one wake-up of the window's thread is pending at any time, and the window
// applies the state when woken, never more often than once per interval. Other window work
// (switching panes, locking commands) is queued in order behind the values set before it, and
// questions block the worker until the window has answered them. Called on the window's thread,
// everything happens at once.
#include <QObject>

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class Vorgangsadapter : public QObject {
  public:
    struct Logzeile {
        std::string Zeit, Text;
        long Farbe = 0;
        bool Fett = false;
    };
    // What the hosting window shows; called on its thread only.
    class Ziel {
      public:
        virtual ~Ziel() = default;
        virtual void ZeigeVorgangInfo(int index, const std::string& text) { (void)index, (void)text; }
        virtual void ZeigeFortschrittMax(int index, int max) { (void)index, (void)max; }
        virtual void ZeigeFortschrittWert(int index, int wert) { (void)index, (void)wert; }
        virtual void ZeigeFortschrittText(int index, const std::string& text) { (void)index, (void)text; }
        virtual void ZeigeCaption(const std::string& text) { (void)text; }
        virtual void ZeigeLogZeilen(const std::vector<Logzeile>& zeilen) { (void)zeilen; }
    };

    static constexpr int kLabels = 19, kBalken = 4;

    // `fenster` is the window whose thread applies the state; `intervallMs` the least time between
    // two applications.
    Vorgangsadapter(QObject* fenster, Ziel& ziel, int intervallMs = 100);

    // Any thread.
    void SetVorgangInfo(int index, const std::string& text);
    void SetFortschrittMax(int index, int max);
    void SetFortschrittWert(int index, int wert);
    void SetFortschrittText(int index, const std::string& text);
    void SetCaption(const std::string& text);
    void LogLine(const std::string& zeit, const std::string& text, long farbe, bool fett);
    // Runs `f` on the window's thread after the values set before it; does not wait.
    void Auftrag(std::function<void()> f);
    // Runs `f` on the window's thread (after the values set before it) and waits for it.
    void Blockierend(const std::function<void()>& f);

    // The window's thread: applies everything pending now.
    void Anwenden();
    // Wake-ups posted so far and applications made (for measurements and tests).
    int Weckrufe() const { return m_Weckrufe; }
    int Anwendungen() const { return m_Anwendungen; }

  private:
    struct Stand {
        std::array<std::optional<std::string>, kLabels> Info;
        std::array<std::optional<int>, kBalken> Max, Wert;
        std::array<std::optional<std::string>, kBalken> Text;
        std::optional<std::string> Caption;
        std::vector<Logzeile> Log;
    };
    struct Schritt {
        Stand Vorher;
        std::function<void()> Auftrag;
    };
    bool ImFenster() const;
    template <class F> void Aendern(F aendern);
    // Called with the lock held after a change from another thread.
    void Wecken();
    void Geweckt();
    void Zeigen(Stand& s);

    QObject* m_Fenster;
    Ziel& m_Ziel;
    std::chrono::milliseconds m_Intervall;
    std::mutex m_Mutex;
    Stand m_Stand;
    std::vector<Schritt> m_Schritte;
    bool m_Geweckt = false;
    bool m_Anwendend = false; // window's thread only
    std::chrono::steady_clock::time_point m_Zuletzt{};
    std::atomic<int> m_Weckrufe{0}, m_Anwendungen{0};
};
