#include "app/module/main/pages/function/function_entry_opener.h"

#include "app/config/statistic/function_event.h"
#include "app_core/log/qorv_log.h"
#include "async/spawn.h"

#include <exception>
#include <memory>

namespace qorvi::module::main {

namespace {

struct Outcome {
  bool failed = false;
};

QCoro::Task<void> jump(QString kind, QString target, UrlOpener browser, std::shared_ptr<Outcome> outcome) {
  try {
    QCoro::Task<QVariant> jumping = jumpToTarget(std::move(kind), target, std::move(browser));
    (void)co_await std::move(jumping);
  } catch (const std::exception& e) {
    outcome->failed = true;
    app_core::QORVLog::debug(QStringLiteral("function centre: target not opened: ") + target,
                             QString::fromUtf8(e.what()));
  } catch (...) {
    outcome->failed = true;
    app_core::QORVLog::debug(QStringLiteral("function centre: target not opened: ") + target);
  }
}

}  // namespace

bool FunctionEntryOpener::open(const dynamic_config::EntryItem& entry, const QString& title, UrlOpener browser) {
  auto outcome = std::make_shared<Outcome>();
  // The task runs at once up to its first wait: a target refused outright has
  // set the flag when spawn returns.
  async::spawn(jump(entry.routeType, entry.routeLink, std::move(browser), outcome));
  if (outcome->failed) return false;
  (void)config::statistic::FunctionEvent::clickFunction(title).report();
  return true;
}

}  // namespace qorvi::module::main
