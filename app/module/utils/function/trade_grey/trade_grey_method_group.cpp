#include "app/module/utils/function/trade_grey/trade_grey_method_group.h"

#include "app/core/controller/app_controller.h"
#include "app/core/storage/app_storage.h"
#include "app/core/window/main_window_info.h"
#include "app/providers/account_manager.h"
#include "app/providers/dynamic_config/document_config_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app_core/log/qorv_log.h"
#include "storage/preferences.h"

namespace qorvi::module::function {

namespace {

QString textArgument(const Json& data, const char* key) {
  if (!data.is_object()) return {};
  const auto it = data.find(key);
  return it != data.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

std::shared_ptr<storage::Preferences> preferences() {
  auto opened = core::AppStorage::instance().preferences();
  if (!opened.ok()) {
    app_core::QORVLog::warning(QStringLiteral("TradeGrey: the preferences are not available"));
    return nullptr;
  }
  return opened.value();
}

}  // namespace

QCoro::Task<void> runActionIfRegistered(QString id, QVariantMap arguments) {
  controller::AppController* app = controller::AppController::instance();
  if (!app) co_return;
  std::shared_ptr<controller::Action> action = app->appActions().get(id);
  if (!action) co_return;
  QCoro::Task<QVariant> ran = app->appActions().invoke(std::move(action), std::move(arguments));
  co_await std::move(ran);
}

void TradeGreyMethodGroup::registerInMainWindow() {
  window::MainWindowInfo::registerMethodGroup(kGroup, [] { return std::make_shared<TradeGreyMethodGroup>(); });
}

QCoro::Task<Json> TradeGreyMethodGroup::onCall(qint64 /*fromWindowId*/, QString name, Json data) {
  const std::shared_ptr<storage::Preferences> prefs = preferences();
  if (name == u"save") {
    // Not awaited: the notice goes on while the store writes.
    if (prefs) prefs->setStringLater(kGrayMarketKey, textArgument(data, "data"));
    co_return Json(nullptr);
  }
  if (name == u"read") {
    const std::optional<QString> stored = prefs ? prefs->getString(kGrayMarketKey) : std::nullopt;
    co_return stored ? Json(stored->toStdString()) : Json(nullptr);
  }
  if (name == u"accountNo") {
    const providers::AccountPtr& account = providers::AccountManager::shared().account();
    co_return account ? Json(account->accountNo.toStdString()) : Json(nullptr);
  }
  if (name == u"updateModifyOrder") {
    QCoro::Task<void> ran = runActionIfRegistered(kModifyOrderAction, {{QStringLiteral("orderId"), textArgument(data, "orderId")}});
    co_await std::move(ran);
    co_return Json(nullptr);
  }
  if (name == u"getTipConfig") {
    co_return providers::DocumentConfigManager::shared().tipConfig(l10n::L10nProvider::shared().locale());
  }
  if (name == u"updateAssetId") {
    QCoro::Task<void> ran = runActionIfRegistered(kUpdateAssetIdAction, {{QStringLiteral("assetId"), textArgument(data, "assetId")}});
    co_await std::move(ran);
    co_return Json(nullptr);
  }
  co_return Json(nullptr);
}

}  // namespace qorvi::module::function
