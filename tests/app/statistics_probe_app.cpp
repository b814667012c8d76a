// A scripted sub-window for the statistics wiring tests: App's entry point with
// a "statistics_probe" window kind whose group "statistics_probe" raises an
// uncaught error, sends the main window a record and tells what reached the
// window's console.
#include "support/probe_app.h"
#include "app/core/window/window_manager.h"
#include "app_core/log/qorv_log.h"

#include <QStringList>
#include <QTimer>
#include <stdexcept>

namespace {

using namespace qorvi;
using namespace qorvi::window;

QStringList& console() {
  static QStringList* lines = new QStringList();  // lives as long as the engine
  return *lines;
}

std::shared_ptr<FunctionMethodGroup> probeGroup() {
  auto group = std::make_shared<FunctionMethodGroup>();
  // Thrown from the event loop, where only the error guard catches it.
  group->add(QStringLiteral("throwLater"), [](qint64, Json data) -> QCoro::Task<Json> {
    const std::string what = data.get<std::string>();
    QTimer::singleShot(0, [what] { throw std::runtime_error(what); });
    co_return true;
  });
  group->add(QStringLiteral("console"), [](qint64, Json) -> QCoro::Task<Json> {
    Json lines = Json::array();
    for (const QString& line : console()) lines.push_back(json::str(line));
    co_return lines;
  });
  group->add(QStringLiteral("report"), [](qint64, Json data) -> QCoro::Task<Json> {
    QCoro::Task<Json> answer =
        WindowManager::instance().invokeMethod(WMethod{QStringLiteral("report"), QStringLiteral("main"), data},
                                               kMainWindowId);
    co_return co_await std::move(answer);
  });
  return group;
}

class StatisticsProbeInfo final : public WindowInfo {
public:
  [[nodiscard]] QString type() const override { return QStringLiteral("statistics_probe"); }
  [[nodiscard]] MethodGroupTable methodGroups() override {
    return {{QStringLiteral("statistics_probe"), probeGroup()}};
  }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) int qorvi_app_main(const QorviEngineHost* host, int argc,
                                                                     const char* const* argv) {
  return qorvi::test::runProbeApp(host, argc, argv, [] {
    app_core::Logger& logger = app_core::QORVLog::logger();
    logger.setFilter([](app_core::LogLevel) { return true; });
    logger.setOutput([](app_core::LogLevel, const QString& line) { console() << line; });
    WindowManager::instance().registerWindow(QStringLiteral("statistics_probe"),
                                             [](const Json&) { return std::make_shared<StatisticsProbeInfo>(); });
  });
}
