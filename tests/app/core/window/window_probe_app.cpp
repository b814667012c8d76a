// A scripted sub-window for the window runtime's tests: the App entry point of
// a "probe" window that mirrors a counter and answers the group "probe".
#include "support/probe_app.h"
#include "app/core/window/change_notifier_w_method.h"
#include "app/core/window/common_event_handler.h"
#include "app/core/window/window_flag.h"
#include "app/core/window/window_manager.h"
#include "async/completer.h"
#include "error_guard/error_guard.h"
#include "probe_counter.h"

#include <QCoro/QCoroSignal>
#include <QStringList>

namespace {

using namespace qorvi;
using namespace qorvi::window;

struct ProbeState {
  wtest::ProbeCounter counter;
  wtest::ProbeViewModel viewModel;
  int notified = 0;
  Json events = Json::array();
  std::vector<async::Completer<Json>> hanging;
  // Completes once the counter has pulled the main window's state.
  async::Completer<void> initDone;
  // Notifies on every change a test may wait for.
  state::ChangeNotifier pulse;
};

ProbeState& probe() {
  static ProbeState* state = new ProbeState();  // lives as long as the engine
  return *state;
}

void record(const QString& name, const Json& data) {
  probe().events.push_back(Json{{"name", json::str(name)}, {"data", data}});
  probe().pulse.notifyListeners();
}

// Waits (without a timer: the caller's call times out) until `done` holds.
template <class F>
QCoro::Task<void> waitForProbe(F done) {
  while (!done()) {
    co_await qCoro(&probe().pulse, &state::ChangeNotifier::changed);
  }
}

class ProbeEvents final : public WEventHandler {
public:
  QCoro::Task<void> onEvent(WEvent event) override {
    record(event.group + QLatin1Char('/') + event.name, event.data);
    co_return;
  }
};

Json stateOf() {
  ProbeState& p = probe();
  Json out = Json::object();
  out["value"] = p.counter.value();
  out["applied"] = p.counter.applied;
  out["notified"] = p.notified;
  out["windowId"] = WindowManager::instance().currentWindowId();
  out["flag"] = json::str(ErrorGuard::instance().windowFlag());
  out["inMainWindow"] = inMainWindow();
  return out;
}

std::shared_ptr<FunctionMethodGroup> probeGroup() {
  auto group = std::make_shared<FunctionMethodGroup>();
  group->add(QStringLiteral("state"), [](qint64, Json) -> QCoro::Task<Json> {
    co_await probe().initDone.future();
    co_return stateOf();
  });
  group->add(QStringLiteral("waitFor"), [](qint64, Json data) -> QCoro::Task<Json> {
    co_await probe().initDone.future();
    const qint64 wanted = data.get<qint64>();
    QCoro::Task<void> reached = waitForProbe([wanted] { return probe().counter.value() == wanted; });
    co_await std::move(reached);
    co_return stateOf();
  });
  // The view model's value: written through its store, or awaited.
  group->add(QStringLiteral("setViewModel"), [](qint64, Json data) -> QCoro::Task<Json> {
    co_await probe().initDone.future();
    probe().viewModel.count = data.get<qint64>();
    co_return true;
  });
  group->add(QStringLiteral("waitForViewModel"), [](qint64, Json data) -> QCoro::Task<Json> {
    co_await probe().initDone.future();
    const qint64 wanted = data.get<qint64>();
    QCoro::Task<void> reached = waitForProbe([wanted] { return probe().viewModel.count.value() == wanted; });
    co_await std::move(reached);
    co_return wanted;
  });
  group->add(QStringLiteral("waitEvents"), [](qint64, Json data) -> QCoro::Task<Json> {
    const std::size_t wanted = data.get<std::size_t>();
    QCoro::Task<void> reached = waitForProbe([wanted] { return probe().events.size() >= wanted; });
    co_await std::move(reached);
    Json events = probe().events;
    co_return events;
  });
  // Copies first: co_return of an lvalue moves from it.
  group->add(QStringLiteral("events"), [](qint64, Json) -> QCoro::Task<Json> {
    Json events = probe().events;
    co_return events;
  });
  group->add(QStringLiteral("from"), [](qint64 from, Json) -> QCoro::Task<Json> { co_return from; });
  group->add(QStringLiteral("set"), [](qint64, Json data) -> QCoro::Task<Json> {
    probe().counter.setValue(data.get<qint64>());
    co_return true;
  });
  group->add(QStringLiteral("post"), [](qint64, Json data) -> QCoro::Task<Json> {
    const QString name = json::qstr(data["name"]);
    const QString group = json::qstr(data["group"]);
    const bool toMain = data["toMainWindow"].get<bool>();
    QCoro::Task<void> posted = WindowManager::instance().postEvent(WEvent{name, group, data["data"]}, toMain);
    co_await std::move(posted);
    co_return true;
  });
  group->add(QStringLiteral("callMain"), [](qint64, Json data) -> QCoro::Task<Json> {
    WMethod method{json::qstr(data["name"]), json::qstr(data["group"]), data["data"]};
    QCoro::Task<Json> answer = WindowManager::instance().invokeMethod(std::move(method), kMainWindowId);
    co_return co_await std::move(answer);
  });
  group->add(QStringLiteral("runOnlyInMain"), [](qint64, Json) -> QCoro::Task<Json> {
    bool ran = false;
    QCoro::Task<void> run = ShareableChangeNotifier::runOnlyInMain([&ran]() -> QCoro::Task<void> {
      ran = true;
      co_return;
    });
    co_await std::move(run);
    co_return ran;
  });
  group->add(QStringLiteral("othersWindowId"), [](qint64, Json) -> QCoro::Task<Json> {
    Json ids = Json::array();
    const QList<qint64> others = co_await WMethodGroup::getOthersWindowId();
    for (qint64 id : others) {
      ids.push_back(id);
    }
    co_return ids;
  });
  group->add(QStringLiteral("open"), [](qint64, Json data) -> QCoro::Task<Json> {
    WindowOptions options;
    options.size = QSize(320, 200);
    QCoro::Task<qint64> opened = WindowManager::instance().openWindow(json::qstr(data), Json::object(), options);
    co_return co_await std::move(opened);
  });
  // Never answers: the caller learns of the window's end instead.
  group->add(QStringLiteral("hang"), [](qint64, Json) -> QCoro::Task<Json> {
    probe().hanging.emplace_back();
    const async::SharedFuture<Json> never = probe().hanging.back().future();
    co_return co_await never;
  });
  return group;
}

class ProbeWindowInfo final : public WindowInfo {
public:
  explicit ProbeWindowInfo(const Json& arguments)
      : _type(json::qstr(arguments["type"])), _identify(arguments.value("identify", Json())) {}

  [[nodiscard]] QString type() const override { return _type; }
  [[nodiscard]] QString title(const QWidget*) const override { return QStringLiteral("探针"); }
  [[nodiscard]] Json identify() const override { return _identify; }
  [[nodiscard]] MethodGroupTable methodGroups() override {
    return {{ChangeNotifierWMethod::kGroup, std::make_shared<ChangeNotifierWMethod>()},
            {QStringLiteral("probe"), probeGroup()}};
  }
  [[nodiscard]] std::shared_ptr<WEventHandler> eventHandler() override { return std::make_shared<ProbeEvents>(); }
  QCoro::Task<void> initBeforeRunApp() override {
    ProbeState& p = probe();
    p.counter.listen(&p.counter, [] {
      ++probe().notified;
      probe().pulse.notifyListeners();
    });
    p.viewModel.listen(&p.viewModel, [] { probe().pulse.notifyListeners(); });
    QCoro::Task<void> pulled = p.counter.initChangeNotifier();
    co_await std::move(pulled);
    QCoro::Task<void> pulledViewModel = p.viewModel.initChangeNotifier();
    co_await std::move(pulledViewModel);
    p.initDone.complete();
  }

private:
  QString _type;
  Json _identify;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) int qorvi_app_main(const QorviEngineHost* host, int argc,
                                                                     const char* const* argv) {
  return qorvi::test::runProbeApp(host, argc, argv, [] {
    for (const char* kind : {"probe", "probe_b"}) {
      WindowManager::instance().registerWindow(
          QString::fromLatin1(kind), [](const Json& args) { return std::make_shared<ProbeWindowInfo>(args); });
    }
    CommonEventHandler::registerEvent(QStringLiteral("test_ping"),
                                      [](const Json& data) { record(QStringLiteral("common/test_ping"), data); });
  });
}
