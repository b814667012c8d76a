// The indicator worker thread and the UI side's handle of it. Messages go
// both ways as values moved into queued calls: a work unit to the receiver
// living on the worker thread, a response or error back to the handle's sink
// on the UI thread. Nothing is shared and nothing is locked.
#pragma once

#include "app/module/utils/kline_chart/indicator/indicator_messages.h"

#include <QObject>
#include <QThread>
#include <functional>
#include <memory>

namespace qorvi::kline::indicator {

class AllWorker;

// One started worker as the UI side sees it. Its callbacks run on the thread
// that started it.
class IndicatorWorkerHandle {
public:
  struct Callbacks {
    // The handshake: the worker's port is ready to take work.
    std::function<void()> onPort;
    std::function<void(Response)> onResponse;
    std::function<void(Error)> onError;
  };

  virtual ~IndicatorWorkerHandle() = default;
  virtual void start(Callbacks callbacks) = 0;
  // Only after the handshake. The caller keeps no hold on the worker.
  virtual void send(std::shared_ptr<AllWorker> worker) = 0;
};

class IndicatorReceiver;

class IndicatorThread final : public QThread, public IndicatorWorkerHandle {
public:
  IndicatorThread();
  // Stops the thread after the work unit it is running, and waits for it.
  ~IndicatorThread() override;

  void start(Callbacks callbacks) override;
  void send(std::shared_ptr<AllWorker> worker) override;

  // The worker's entry routine: opens its port, tells the UI side (the
  // handshake) and answers every work unit until the thread is told to quit.
  static void workerEntry(QObject* replyAddress, const std::shared_ptr<Callbacks>& callbacks);

protected:
  void run() override;

private:
  std::shared_ptr<Callbacks> _callbacks;
  // Lives on the UI thread; the worker's replies are queued to it.
  std::unique_ptr<QObject> _sink;
  // Lives on the worker thread; set by the handshake.
  IndicatorReceiver* _port = nullptr;
};

}  // namespace qorvi::kline::indicator
