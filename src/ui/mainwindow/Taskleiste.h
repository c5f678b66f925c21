#pragma once
// The main window in the desktop's notification area: minimising puts it there when the option
// asks for it and the desktop has a notification area (else it stays an ordinary minimised
// window and a run shows its progress in the caption), the icon's tool tip, its first-time
// balloon, its menu, and the icon's animation during a run. Window thread only.
#include <QIcon>
#include <QObject>

#include <array>
#include <atomic>
#include <string>

class QAction;
class QMenu;
class QTimer;
class frmMain;

class Taskleiste : public QObject {
    Q_OBJECT
  public:
    explicit Taskleiste(frmMain& fenster);

    // The window was minimised or restored.
    void Form_Resize();
    void StartTaskbarIconAnimation();
    void StopTaskbarIconAnimation();
    void SetTaskbarIconToolTipText(const std::string& text);
    // Minimised without a notification icon: a run shows its progress in the caption (any thread).
    bool FortschrittImFenstertitel() const { return m_FortschrittImFenstertitel; }
    bool AnimationAktiv() const { return m_AnimationAktiv; }
    int AnimationBild() const { return m_AnimationBild; }

    QMenu* qxTaskbar = nullptr;
    QAction* mnTaskbarWiederherstellen = nullptr;
    QAction* mnTaskbarToolTipText = nullptr;
    QAction* mnTaskbarBeenden = nullptr;

  private:
    bool InDerTaskleiste() const;
    // A mouse message of the icon (515 double click, 517 context request).
    void picTaskbar_MouseMove(int nachricht);
    void Wiederherstellen();

    frmMain& f_;
    std::array<QIcon, 2> m_Bilder; // the idle icon and the second frame
    QTimer* m_Timer = nullptr;
    Qt::WindowStates m_LetzterWindowState = Qt::WindowNoState;
    std::atomic<bool> m_FortschrittImFenstertitel{false};
    std::string m_Fenstertitel; // the caption while the progress is in it
    bool m_AnimationAktiv = false;
    int m_AnimationBild = 0;
    bool m_InResize = false;
};
