#include "app/module/utils/user_account/bcan_manager.h"

#include "clock/clock.h"
#include "app/core/cache/global_cache.h"
#include "app/core/controller/app_controller.h"
#include "app/core/utils/safe_convert.h"
#include "app/providers/api/api_service.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app_core/log/qorv_log.h"

namespace qorvi::module {

namespace {

// Runs an action of the route tables; a missing controller or action is logged.
QCoro::Task<QVariant> runAction(QString path, QVariantMap arguments = {}) {
  try {
    QCoro::Task<QVariant> ran = controller::AppController::invokePath(std::move(path), std::move(arguments));
    co_return co_await std::move(ran);
  } catch (const std::exception& e) {
    app_core::QORVLog::error(QStringLiteral("bcan: ") + QString::fromUtf8(e.what()));
  }
  co_return QVariant();
}

// The consent page opened from the function centre.
QVariantMap fromEntry() {
  QVariantMap arguments;
  arguments.insert(QStringLiteral("isFromEntry"), true);
  return arguments;
}

}  // namespace

AccountClientType getAccountClientType(const QString& code) {
  if (code == u"I") return AccountClientType::individuals;
  if (code == u"J") return AccountClientType::joint;
  if (code == u"C") return AccountClientType::corporate;
  return AccountClientType::unknown;
}

QString toString(AccountClientType type) {
  switch (type) {
    case AccountClientType::individuals: return QStringLiteral("AccountClientType.individuals");
    case AccountClientType::joint: return QStringLiteral("AccountClientType.joint");
    case AccountClientType::corporate: return QStringLiteral("AccountClientType.corporate");
    case AccountClientType::unknown: break;
  }
  return QStringLiteral("AccountClientType.unknown");
}

qint64 BcanTimestamp::read() {
  cache::GlobalCache& cache = cache::GlobalCache::instance();
  if (!cache.isInitialised()) return 0;
  const cache::CacheResult<qint64> stored = cache.getInt(kKey);
  return stored ? *stored : 0;
}

QCoro::Task<void> BcanTimestamp::write(qint64 micros) {
  cache::GlobalCache& cache = cache::GlobalCache::instance();
  if (!cache.isInitialised()) co_return;
  const cache::CacheStatus written = co_await cache.setInt(kKey, micros);
  if (!written) app_core::QORVLog::warning(QStringLiteral("bcan: the skip time was not stored"));
}

QCoro::Task<void> BcanTimestamp::safeClear() {
  if (read() == 0) co_return;
  co_await write(0);
}

bool BcanTimestamp::isSameLocalDay(qint64 micros, const QDateTime& now) {
  if (micros <= 0) return false;
  const QDateTime at = QDateTime::fromMSecsSinceEpoch(micros / 1000).toLocalTime();
  return at.date() == now.toLocalTime().date();
}

BCanManager& BCanManager::shared() {
  static BCanManager manager;
  return manager;
}

void BCanManager::reset() { *this = BCanManager(); }

QCoro::Task<void> BCanManager::getBcanProtocolStatus() {
  const bool asked = _askedFor;
  bool loading = false;
  if (asked) {
    ui::QORVLoading::show();
    loading = true;
  }
  std::optional<core::Result<Json, core::CError>> result;
  try {
    QCoro::Task<core::Result<Json, core::CError>> sent = providers::APIService::getBcanProtocolStatus();
    result = co_await std::move(sent);
  } catch (...) {
    if (loading) ui::QORVLoading::dismiss();
    _askedFor = false;
    throw;
  }
  if (loading) ui::QORVLoading::dismiss();
  try {
    co_await bcanResultCheckProcess(std::move(*result), asked);
  } catch (...) {
    _askedFor = false;
    throw;
  }
  _askedFor = false;
}

bool BCanManager::takeAnswer(const Json& value) {
  if (!value.is_object()) return false;
  // An absent key keeps what an earlier answer said.
  const std::string type = "clientType";
  const std::string consent = "hkidrConsent";
  if (value.contains(type)) _clientType = getAccountClientType(core::asString(value, type));
  if (value.contains(consent)) _consent = core::asBool(value, consent);
  return true;
}

QCoro::Task<void> BCanManager::bcanResultCheckProcess(core::Result<Json, core::CError> result, bool askedFor) {
  const l10n::L10n texts = l10n::L10nHelper::l10n();
  if (result.isFailure()) {
    // An automatic check leaves the message to the request layer.
    if (askedFor) {
      const std::optional<QString>& message = result.failure().msg;
      ui::QORVLoading::showError(message && !message->isEmpty() ? *message : texts.bcan_agree_status_error());
    }
    co_return;
  }
  if (!takeAnswer(result.success())) co_return;

  if (_clientType == AccountClientType::corporate) {
    if (askedFor) ui::QORVLoading::showToast(texts.bcan_for_corporate_toast());
    co_return;
  }
  if (_consent) {
    if (askedFor) (void)co_await runAction(kAgreedPage);
    co_return;
  }
  if (askedFor) {
    (void)co_await runAction(kConsentPage, fromEntry());
    co_return;
  }
  // Skipped earlier today: not again before tomorrow.
  if (BcanTimestamp::isSameLocalDay(BcanTimestamp::read(), clock::defaultClock().nowUtc().toLocalTime())) co_return;
  (void)co_await runAction(kConsentPage);
}

QCoro::Task<bool> BCanManager::agreeBcanProtocol() {
  if (_agreeing) co_return false;
  _agreeing = true;
  struct Release {
    bool& flag;
    ~Release() { flag = false; }
  } release{_agreeing};
  const l10n::L10n texts = l10n::L10nHelper::l10n();
  ui::QORVLoading::show();
  QCoro::Task<core::Result<Json, core::CError>> sent = providers::APIService::agreeBcanProtocol();
  const core::Result<Json, core::CError> result = co_await std::move(sent);
  if (ui::QORVLoading::isShow()) ui::QORVLoading::dismiss();
  if (result.isFailure()) {
    const std::optional<QString>& message = result.failure().msg;
    ui::QORVLoading::showError(message && !message->isEmpty() ? *message : texts.bcan_agree_error());
    co_return false;
  }
  _consent = true;
  co_await BcanTimestamp::safeClear();
  const QVariant closed = co_await runAction(kAgreedPage);
  co_return closed.metaType() == QMetaType::fromType<bool>() && closed.toBool();
}

}  // namespace qorvi::module
