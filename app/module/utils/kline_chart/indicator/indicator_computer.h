// The chart thread's client of the indicator worker: one per window process,
// made on first use. It starts the worker with the first request, sends work
// units one after another, and matches the answers to their requests by id
// alone. Every request has a deadline: one that is not answered in time fails
// (code -2) and the next request starts a fresh worker, so a stuck or lost
// worker never leaves a chart waiting for ever.
#pragma once

#include "app/module/utils/kline_chart/indicator/indicator_messages.h"
#include "app/module/utils/kline_chart/indicator/indicator_thread.h"
#include "app/module/utils/kline_chart/indicator/indicator_type.h"
#include "async/completer.h"
#include "clock/clock.h"
#include "expected/expected.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace qorvi::kline::indicator {

class AllWorker;

using IndicatorResult = Expected<Response, Error>;

class IndicatorComputer final {
public:
  using WorkerFactory = std::function<std::unique_ptr<IndicatorWorkerHandle>()>;
  static constexpr std::chrono::milliseconds kDeadline{5000};

  // The process's instance, on the system clock and a real worker thread.
  [[nodiscard]] static IndicatorComputer& instance();

  explicit IndicatorComputer(clock::Clock& clock = clock::defaultClock(), WorkerFactory factory = {});
  IndicatorComputer(const IndicatorComputer&) = delete;
  IndicatorComputer& operator=(const IndicatorComputer&) = delete;
  ~IndicatorComputer();

  // Registers the request under its id, queues the send and returns at once.
  // The future ends with the worker's response or error, or with code -2 at
  // the deadline.
  [[nodiscard]] QCoro::Task<IndicatorResult> run(std::unique_ptr<AllWorker> worker);
  // Starts a worker unless one is up; true once its handshake came in time.
  QCoro::Task<bool> init();

  [[nodiscard]] std::size_t pendingCount() const { return _pending.size(); }
  [[nodiscard]] int workerStarts() const { return _starts; }
  [[nodiscard]] bool hasWorkerPort() const { return _portReady; }

private:
  struct Pending {
    // Shared, so the one awaiter takes the models without a copy.
    async::Completer<std::shared_ptr<IndicatorResult>> completer;
    // Monotonic milliseconds at which it fails.
    qint64 dueMs = 0;
    QString symbol;
    QString type;
  };
  struct WorkTask {
    std::shared_ptr<AllWorker> worker;
  };
  // Performs the sends one at a time in order; a failed send is dropped and
  // the queue goes on. It does not wait for answers.
  class TaskQueue {
  public:
    explicit TaskQueue(IndicatorComputer& owner) : _owner(owner) {}
    void add(WorkTask task);
    [[nodiscard]] bool running() const { return _running; }

  private:
    QCoro::Task<void> drain(std::shared_ptr<bool> alive);
    IndicatorComputer& _owner;
    std::deque<WorkTask> _tasks;
    bool _running = false;
  };

  QCoro::Task<void> send(std::shared_ptr<AllWorker> worker);
  void onPort(int generation);
  void onReply(IndicatorResult reply, const QString& id);
  void expire(QString id);
  // One timer for every deadline: armed for the earliest pending one when
  // none is armed, so a request costs no timer of its own.
  void armDeadline();
  void onDeadline();
  // Gives up the current worker: the next send starts a fresh one. A thread
  // still busy is kept until this object ends.
  void abandonWorker();

  clock::Clock& _clock;
  WorkerFactory _factory;
  TaskQueue _queue;
  std::unique_ptr<IndicatorWorkerHandle> _worker;
  std::vector<std::unique_ptr<IndicatorWorkerHandle>> _abandoned;
  bool _portReady = false;
  bool _starting = false;
  int _generation = 0;
  int _starts = 0;
  std::unique_ptr<async::Completer<void>> _handshake;
  std::unordered_map<QString, Pending> _pending;
  clock::Timer _deadline;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// Runs a computation of all the given types over the bars on a computer.
struct AllComputer {
  struct Options {
    QString adjustment;
    QString phase;
    bool tail = false;
  };
  [[nodiscard]] static QCoro::Task<Expected<std::vector<IndicatorValues>, Error>> calcAll(
      IndicatorComputer& computer, std::vector<RawModel> raws, QString symbol, QString name,
      std::vector<IndicatorType> types, Options options);
};

// A fresh request id: a version-4 UUID, 36 characters with dashes.
[[nodiscard]] QString newRequestId();

}  // namespace qorvi::kline::indicator
