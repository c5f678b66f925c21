#pragma once
// SIGTERM and SIGINT of a windowed role become a close request of its window, on the window's
// thread, while an Abfangen lives; afterwards both signals have their default action again.
#include <functional>
#include <memory>

class QSocketNotifier;
class QWidget;

namespace Signale {

class Abfangen {
  public:
    // `schliessen`, when given, is the close request in place of the window's close().
    explicit Abfangen(QWidget& fenster, std::function<void()> schliessen = {});
    ~Abfangen();
    Abfangen(const Abfangen&) = delete;
    Abfangen& operator=(const Abfangen&) = delete;

  private:
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace Signale
