#include "app/module/utils/kline_chart/indicator/indicator_thread.h"

#include "app/module/utils/kline_chart/indicator/indicator_cache.h"
#include "app/module/utils/kline_chart/indicator/work/all_worker.h"

#include <QMetaObject>
#include <exception>

namespace qorvi::kline::indicator {

// The worker thread's end: its cache and the routine that answers work units.
class IndicatorReceiver final : public QObject {
public:
  IndicatorReceiver(QObject* replyAddress, std::shared_ptr<IndicatorWorkerHandle::Callbacks> callbacks)
      : _replyAddress(replyAddress), _callbacks(std::move(callbacks)) {}

  void handle(const std::shared_ptr<AllWorker>& worker) {
    const Request& req = worker->request();
    Expected<Response, Error> result = Error{req.id, req.symbol, req.type, Error::kOther};
    try {
      result = worker->run(_cache);
    } catch (...) {
      // Anything but a computation error is "other".
      result = Error{req.id, req.symbol, req.type, Error::kOther};
    }
    auto callbacks = _callbacks;
    if (result.ok()) {
      auto response = std::make_shared<Response>(std::move(result).value());
      QMetaObject::invokeMethod(
          _replyAddress, [callbacks, response] { callbacks->onResponse(std::move(*response)); },
          Qt::QueuedConnection);
    } else {
      QMetaObject::invokeMethod(
          _replyAddress, [callbacks, error = result.error()] { callbacks->onError(error); }, Qt::QueuedConnection);
    }
  }

private:
  QObject* _replyAddress;
  std::shared_ptr<IndicatorWorkerHandle::Callbacks> _callbacks;
  IndicatorCache _cache;
};

IndicatorThread::IndicatorThread() : _sink(std::make_unique<QObject>()) {
  setObjectName(QStringLiteral("indicator worker"));
}

IndicatorThread::~IndicatorThread() {
  quit();
  wait();
}

void IndicatorThread::start(Callbacks callbacks) {
  _callbacks = std::make_shared<Callbacks>(std::move(callbacks));
  QThread::start();
}

void IndicatorThread::send(std::shared_ptr<AllWorker> message) {
  if (_port == nullptr) return;
  IndicatorReceiver* port = _port;
  QMetaObject::invokeMethod(port, [port, message] { port->handle(message); }, Qt::QueuedConnection);
}

void IndicatorThread::workerEntry(QObject* replyAddress, const std::shared_ptr<Callbacks>& callbacks) {
  IndicatorReceiver receiver(replyAddress, callbacks);
  auto* thread = static_cast<IndicatorThread*>(QThread::currentThread());
  IndicatorReceiver* port = &receiver;
  QMetaObject::invokeMethod(
      replyAddress,
      [thread, port, callbacks] {
        // The handshake hands the port to this handle first.
        thread->_port = port;
        if (callbacks->onPort) callbacks->onPort();
      },
      Qt::QueuedConnection);
  thread->exec();
}

void IndicatorThread::run() { workerEntry(_sink.get(), _callbacks); }

}  // namespace qorvi::kline::indicator
