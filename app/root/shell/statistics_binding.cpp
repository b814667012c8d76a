#include "app/root/shell/statistics_binding.h"

#include "app/config/deployment_settings.h"
#include "app/config/env.h"
#include "app/config/settings.h"
#include "app/config/trace_ids.h"
#include "app/core/engine_host.h"
#include "app/core/storage/app_storage.h"
#include "app/core/window/main_window_method_group.h"
#include "app/core/window/sub_window_entry.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/user_manager.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/theme_type.h"
#include "async/spawn.h"
#include "error_guard/error_guard.h"
#include "native_bridge/connectivity_type.h"
#include "native_bridge/reachbility_manager.h"
#include "statistic/basic_info.h"
#include "statistic/messages.h"
#include "statistic/ping_interceptor.h"
#include "statistic/statistics_manager.h"

#include <QStringList>
#include <QWidget>
#include <cmath>

namespace qorvi {

namespace {

using namespace qorvi::statistic;

std::optional<UserInfo> currentUser() {
  try {
    UserInfo info;
    const providers::UserManager& users = providers::UserManager::shared();
    if (const auto& user = users.user()) {
      info.uid = user->uidText();
      info.phoneNumber = user->mobileNoText();
    }
    info.userSession = users.userSession();
    if (const providers::AccountPtr& account = providers::AccountManager::shared().account()) {
      info.tradeAccount = account->accountNo;
      info.tradeSession = account->tradeSession;
      info.isPrivateMode = account->isPrivateMode;
    }
    return info;
  } catch (...) {
    return std::nullopt;  // the record goes without the user's keys
  }
}

std::optional<RuntimeInfo> currentRuntime() {
  try {
    RuntimeInfo info;
    info.themeType = theme::currentThemeTypeName();
    info.langType = l10n::L10nProvider::shared().locale().name();
    info.operationId = config::operationId();
    info.location = QString();
    return info;
  } catch (...) {
    return std::nullopt;
  }
}

QString networkTypeText(const native_bridge::ReachabilityReport& report) {
  QStringList names;
  for (native_bridge::ConnectivityType type : report) {
    names << native_bridge::connectivityTypeName(type);
  }
  return u'[' + names.join(QStringLiteral(", ")) + u']';
}

// The envelope's view and network facts, read from this engine.
void bindRecordContext() {
  RecordContext& context = RecordContext::shared();
  context.setViewMetrics([]() -> ViewMetrics {
    try {
      const QWidget* view = core::EngineHost::instance().view();
      if (view == nullptr) {
        return {};
      }
      const double ratio = view->devicePixelRatioF();
      return {view->width() * ratio, view->height() * ratio, ratio};
    } catch (...) {
      return {};  // no view yet: the record still goes, with zero sizes
    }
  });
  static QString lastNetworkType = QStringLiteral("[]");
  context.setNetworkType([] { return lastNetworkType; });
  try {
    static native_bridge::ReachbilityManager::Cancel listening = native_bridge::ReachbilityManager::shared().subscribe(
        [](const native_bridge::ReachabilityReport& report) { lastNetworkType = networkTypeText(report); });
    async::spawn([]() -> QCoro::Task<void> {
      try {
        QCoro::Task<native_bridge::PlatformResult<native_bridge::ReachabilityReport>> asking =
            native_bridge::ReachbilityManager::shared().status();
        const auto status = co_await std::move(asking);
        if (status.ok()) {
          lastNetworkType = networkTypeText(status.value());
        }
      } catch (...) {
        // Statistics never report their own failures as errors.
        app_core::QORVLog::debug(QStringLiteral("statistics: the network type could not be read"));
      }
    });
  } catch (const std::exception& e) {
    app_core::QORVLog::debug(QStringLiteral("statistics: the network type is not known: ") +
                             QString::fromUtf8(e.what()));
  }
}

std::optional<StatisticPriority> priorityOf(const Json& text) {
  if (text == "immediately") return StatisticPriority::immediately;
  if (text == "anytime") return StatisticPriority::anytime;
  return std::nullopt;
}

StatisticLevel levelOf(const Json& text) {
  if (text == "error") return StatisticLevel::error;
  if (text == "warning") return StatisticLevel::warning;
  return StatisticLevel::info;
}

}  // namespace

void initStatistics() {
  const config::DeploymentSettings& deployment = config::DeploymentSettings::shared();
  StatisticsEnvironment environment = StatisticsManager::environment();
  environment.storageFolder = core::AppStorage::instance().folder();
  environment.trustedCaCertificates = deployment.trustedCaCertificates();
  StatisticsManager::setEnvironment(std::move(environment));
  bindRecordContext();

  StatisticsInitOptions options;
  options.signKey = deployment.secret(config::DeploymentSettings::Secret::statisticsKey);
  options.geneUser = currentUser;
  options.geneRuntime = currentRuntime;
  options.geneOthers = [] {};
  StatisticsManager& manager = StatisticsManager::init(true, config::envName(config::CURRENT_ENV),
                                                       config::Settings::reportUrl(), std::move(options));
  manager.addInterceptor(std::make_shared<PingInterceptor>());
  ErrorGuard::instance().setReporter(reportException);
}

void reportException(const ErrorReport& report) noexcept {
  try {
    const QString error =
        report.typeName().isEmpty() ? report.message() : report.typeName() + QStringLiteral(": ") + report.message();
    StatisticsManager4Exception::reportException(StatisticsManager::current(), error, report.stackTrace());
  } catch (...) {
    app_core::QORVLog::debug(QStringLiteral("statistics: an error could not be reported"));
  }
}

void reportForWindow(const Json& message) noexcept {
  try {
    if (!message.is_object()) {
      app_core::QORVLog::debug(QStringLiteral("statistics: a window's record is not a map"));
      return;
    }
    Json content = message.value("data", Json::object());
    if (content.is_string()) {
      content = json::parse(content.get_ref<const std::string&>()).value_or(Json::object());
    }
    const Json type = message.value("type", Json());
    const CommonMessage common(std::move(content),
                               StatisticTypeHelper::fromString(type.is_string() ? json::qstr(type) : QString()),
                               levelOf(message.value("level", Json())), priorityOf(message.value("priority", Json())));
    (void)common.report();
  } catch (...) {
    app_core::QORVLog::debug(QStringLiteral("statistics: a window's record could not be reported"));
  }
}

void registerStatisticsWindowMethods() {
  window::MainWindowMethodGroup::registerMethod(QStringLiteral("report"),
                                                [](qint64, Json data) -> QCoro::Task<Json> {
                                                  reportForWindow(data);
                                                  co_return Json();
                                                });
}

void registerSubWindowStatistics() {
  window::SubWindowStartup::addStep([]() -> QCoro::Task<void> {
    StatisticsManager::init(false, QString(), QString());
    ErrorGuard::instance().setReporter(reportException);
    co_return;
  });
}

}  // namespace qorvi
