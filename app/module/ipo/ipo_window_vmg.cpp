#include "app/module/ipo/ipo_window_vmg.h"

#include "app/core/controller/app_controller.h"
#include "app/core/controller/global_navigator_key.h"
#include "app/core/utils/safe_convert.h"
#include "app/module/utils/ipo/ipo_window_method.h"
#include "app/quote/ipo/available_item.h"
#include "app_core/log/qorv_log.h"
#include "async/delay.h"
#include "async/spawn.h"

#include <QElapsedTimer>
#include <QVariantMap>
#include <chrono>
#include <stdexcept>

namespace qorvi::module::ipo {

namespace {

// How long a method that arrives while the window is still starting waits
// for its pages.
constexpr std::chrono::milliseconds kStartWait{30000};
constexpr std::chrono::milliseconds kStartPoll{50};

// The window announces itself before its controller and navigator are up: a
// method sent right after waits for them.
QCoro::Task<void> navigateWhenUp(QString path, QVariantMap arguments) {
  QElapsedTimer waited;
  waited.start();
  while (controller::AppController::instance() == nullptr || controller::globalNavigatorKey().currentState() == nullptr) {
    if (waited.elapsed() > kStartWait.count()) {
      app_core::QORVLog::warning(QStringLiteral("ipo window: no pages to show %1 on").arg(path));
      co_return;
    }
    QCoro::Task<void> pause = async::delay(kStartPoll);
    co_await std::move(pause);
  }
  controller::AppController* app = controller::AppController::instance();
  QCoro::Task<QVariant> shown = app->navigate(app->find(path), std::move(arguments));
  co_await std::move(shown);
}

// Navigation outlives the call: its task ends only when the page is popped.
void navigate(const QString& path, QVariantMap arguments) { async::spawn(navigateWhenUp(path, std::move(arguments))); }

}  // namespace

QCoro::Task<Json> IpoWindowMethodGroup::onCall(qint64, QString name, Json data) {
  const Json map = data.is_object() ? std::move(data) : Json::object();
  const core::JsonSafeConvert read(map);
  if (name == IPOWindowMethod::kToCenter) {
    QVariant index;
    if (const std::optional<std::int64_t> given = read.getIntOrNull("index"); given && std::in_range<int>(*given)) {
      index = static_cast<qint64>(*given);
    }
    navigate(QStringLiteral("/ipo/ipo_center"), {{QStringLiteral("tabIndex"), index}});
  } else if (name == IPOWindowMethod::kToRecordDetail) {
    const std::optional<QString> stockCode = read.getStringOrNull("stockCode");
    const std::optional<QString> orderNumber = read.getStringOrNull("orderNumber");
    const std::optional<QString> stockName = read.getStringOrNull("stockName");
    if (stockCode && orderNumber && stockName) {
      navigate(QStringLiteral("/ipo/ipo_record_detail"), {{QStringLiteral("stockCode"), *stockCode},
                                                          {QStringLiteral("orderNumber"), *orderNumber},
                                                          {QStringLiteral("stockName"), *stockName}});
    }
  } else if (name == IPOWindowMethod::kToApply) {
    const Json* item = read.getMapOrNull("item");
    if (item == nullptr) throw std::invalid_argument("toApply without an item");
    // The code as sent: this road does not add ".hk".
    navigate(QStringLiteral("/ipo/ipo_apply"),
             {{QStringLiteral("stockCode"), read.getString("stockCode")},
              {QStringLiteral("availableItem"), QVariant::fromValue(quote::ipo::AvailableItem::fromJson(*item))}});
  }
  co_return Json(nullptr);
}

}  // namespace qorvi::module::ipo
