// Turns the system's requests to end the program (SIGTERM at logout or shutdown, SIGINT, SIGHUP) into an
// ordinary close of the windows, so the game saves on the way out instead of dying with its last minute.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace mochuan {

class TerminationWatcher : public QObject {
    Q_OBJECT
  public:
    /// Installs the signal handlers; only one watcher may exist at a time.
    explicit TerminationWatcher(QObject* parent = nullptr);
    ~TerminationWatcher() override;

  signals:
    /// The system asked the program to end; delivered on the event loop, not inside the signal handler.
    void terminationRequested();

  private:
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace mochuan
