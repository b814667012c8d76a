#include "app/module/main/upgrade/app_upgrade.h"

#include "app/core/cache/global_cache.h"
#include "app/core/utils/date_time_utils.h"
#include "app/core/utils/request/broker_request.h"
#include "app/providers/l10n/l10n.h"
#include "app_core/log/qorv_log.h"
#include "async/delay.h"
#include "async/spawn.h"
#include "clock/clock.h"
#include "qorvi_version.h"

#include <QNetworkInterface>
#include <exception>

namespace qorvi::upgrade {

namespace {

using app_core::QORVLog;

QString interfaceMacAddress(QString* error) {
  for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
    if (i.flags().testFlag(QNetworkInterface::IsLoopBack)) continue;
    const QString mac = i.hardwareAddress();
    if (!mac.isEmpty() && mac != QStringLiteral("00:00:00:00:00:00")) return mac;
  }
  if (error) *error = QStringLiteral("no network interface with a hardware address");
  return {};
}

QCoro::Task<std::optional<AppUpgradeModel>> brokerCheck(Json body) {
  core::BrokerPostOptions options;
  options.data = std::move(body);
  auto result = co_await core::BrokerRequest::post<AppUpgradeModel>(
      QString::fromLatin1(kUpgradeCheckPath), std::move(options),
      [](const Json& payload) { return AppUpgradeModel::fromJson(payload); });
  if (result.isFailure()) co_return std::nullopt;
  co_return result.success();
}

qint64 globalCacheInt(const QString& key) {
  auto& cache = cache::GlobalCache::instance();
  if (!cache.isInitialised()) return 0;
  auto value = cache.getInt(key);
  return value.ok() ? value.value() : 0;
}

}  // namespace

AppUpgrade& AppUpgrade::instance() {
  static AppUpgrade upgrade;
  return upgrade;
}

AppUpgrade::AppUpgrade() {
  _hooks.macAddress = interfaceMacAddress;
  _hooks.request = brokerCheck;
  _hooks.cacheInt = globalCacheInt;
}

void AppUpgrade::setHooks(Hooks hooks) { _hooks = std::move(hooks); }

clock::Clock& AppUpgrade::clock() const { return _clock ? *_clock : clock::defaultClock(); }

void AppUpgrade::reset() {
  _done = false;
  _forcedDialogOpen = false;
  _cached.reset();
}

QCoro::Task<std::optional<AppUpgradeModel>> AppUpgrade::checkHasUpgrade() {
  if (_cached) co_return _cached;
  QString mac;
  try {
    QString error;
    mac = _hooks.macAddress ? _hooks.macAddress(&error) : QString();
    if (!error.isEmpty()) {
      QORVLog::error(QStringLiteral("getMacAddress error:") + error);
      mac.clear();
    }
  } catch (const std::exception& e) {
    QORVLog::error(QStringLiteral("getMacAddress error:") + QString::fromUtf8(e.what()));
    mac.clear();
  }
  try {
    Json body = {{"versionNo", config::kVersionNumberText}, {"mac", mac.toStdString()}};
    std::optional<AppUpgradeModel> offer = co_await _hooks.request(std::move(body));
    if (!offer) co_return std::nullopt;
    QORVLog::debug(l10n::L10n::of(nullptr).appUpgrade_new_version() + u':' +
                   (offer->offersUpgrade() ? QStringLiteral("true") : QStringLiteral("false")));
    _cached = offer;
    co_return offer;
  } catch (const std::exception& e) {
    QORVLog::error(QStringLiteral("check upgrade error:") + QString::fromUtf8(e.what()));
    co_return std::nullopt;
  }
}

bool AppUpgrade::canUpgrade(bool manual, const AppUpgradeModel& offer) const {
  if (manual) return true;
  if (!offer.offersUpgrade()) return false;
  const qint64 local = parseVersionNumber(QString::fromLatin1(config::kVersionNumberText)).value_or(1);
  const std::optional<qint64> remote = offer.versionNumber();
  if (!remote || *remote <= local) return false;
  if (!offer.upgradeWay) return true;
  const auto cacheInt = [this](const char* key) { return _hooks.cacheInt ? _hooks.cacheInt(QString::fromLatin1(key)) : 0; };
  switch (*offer.upgradeWay) {
    case UpgradeType::force:
      return true;
    case UpgradeType::strong: {
      const qint64 start = cacheInt(kUpgradeCoolDownStart);
      if (start > 0 && cacheInt(kUpgradeCoolDownVersionCode) == *remote &&
          core::DateTimeUtils::sameDay(QDateTime::fromMSecsSinceEpoch(start).toLocalTime(),
                                       clock().nowUtc().toLocalTime())) {
        return false;
      }
      return true;
    }
    case UpgradeType::weak: {
      const qint64 ignored = cacheInt(kLatestIgnoreVersionCode);
      return !(ignored > 0 && ignored >= *remote);
    }
  }
  return true;
}

QCoro::Task<bool> AppUpgrade::checkNeedUpgrade() {
  const std::optional<AppUpgradeModel> offer = co_await checkHasUpgrade();
  if (!offer) co_return false;
  _done = true;
  co_return canUpgrade(false, *offer);
}

QCoro::Task<void> AppUpgrade::checkAndHandleUpgrade(QWidget* context, bool isManualCheck) {
  if (_done && !isManualCheck) co_return;
  if (isManualCheck) _cached.reset();
  const int showDelayMs = isManualCheck ? 0 : 500;
  QPointer<QWidget> guarded(context);
  const std::optional<AppUpgradeModel> offer = co_await checkHasUpgrade();
  if (!offer) co_return;
  _done = true;
  if (canUpgrade(isManualCheck, *offer)) {
    // Not awaited: a forced dialog stays up after the decision.
    async::spawn(handleUpgrade(guarded.data(), *offer, showDelayMs));
  }
}

QCoro::Task<void> AppUpgrade::handleUpgrade(QWidget* context, AppUpgradeModel offer, int showDelayMs) {
  if (offer.upgradeWay == UpgradeType::force) {
    // One forced dialog at a time: a second forced offer (a manual check from
    // the settings window) does not stack another.
    if (_forcedDialogOpen || !_hooks.showDialog) co_return;
    _forcedDialogOpen = true;
    QPointer<QWidget> guarded(context);
    try {
      co_await _hooks.showDialog(guarded.data(), std::move(offer));
    } catch (...) {
    }
    _forcedDialogOpen = false;
    co_return;
  }
  if (showDelayMs > 0) co_await async::delay(std::chrono::milliseconds(showDelayMs), clock());
  if (_hooks.showWindow) _hooks.showWindow(offer);
}

}  // namespace qorvi::upgrade
