#include "app/module/utils/function/rollover_record.h"

#include "app/config/settings.h"
#include "app/core/utils/safe_convert.h"
#include "app/core/window/main_window_info.h"
#include "app/module/utils/function/account_record_query.h"
#include "app/module/utils/function/service_web_window.h"
#include "app/providers/l10n/l10n.h"
#include "async/spawn.h"

namespace qorvi::module::function {

QString RolloverRecordWindow::url() { return config::Settings::generalWebUrl() + QStringLiteral("/rollover_record"); }

QCoro::Task<void> RolloverRecordWindow::show(QWidget* context) {
  async::spawn(openServiceWindow({.size = kRecordWindowSize,
                                  .url = url(),
                                  .tag = kTag,
                                  .title = l10n::L10n::of(context).window_rollover_record_title(),
                                  .canChangeTitle = false}));
  co_return;
}

void RolloverRecordMethodGroup::registerInMainWindow() {
  window::MainWindowInfo::registerMethodGroup(kGroup, [] { return std::make_shared<RolloverRecordMethodGroup>(); });
}

QCoro::Task<Json> RolloverRecordMethodGroup::onCall(qint64 /*fromWindowId*/, QString name, Json data) {
  if (name == kExport) {
    if (!data.is_object()) co_return Json(false);
    // The filters flat beside "path", or under "filters".
    const Json& filters = data.contains("filters") && data["filters"].is_object() ? data["filters"] : data;
    Json body{{"accountNumber", core::asString(filters, "accountNumber").toStdString()},
              {"market", core::asString(filters, "market", QStringLiteral("ALL")).toStdString()},
              {"rolloverType", core::asString(filters, "rolloverType", QStringLiteral("ALL")).toStdString()}};
    QCoro::Task<bool> writing =
        downloadForCurrentAccount(config::Settings::baseUrl() + kExportPath, core::asString(filters, "accountNumber"),
                                  std::move(body), core::asString(data, "path"), QStringLiteral("xlsx"));
    co_return Json(co_await std::move(writing));
  }
  if (name != kFetch) co_return Json(nullptr);
  if (!data.is_object()) co_return Json("");
  const QString accountNumber = core::asString(data, "accountNumber");
  Json body{{"pageSize", kPageSize},
            {"accountNumber", accountNumber.toStdString()},
            {"market", core::asString(data, "market", QStringLiteral("ALL")).toStdString()},
            {"pageNum", core::asInt(data, "pageNum", 1)},
            {"rolloverType", core::asString(data, "rolloverType", QStringLiteral("ALL")).toStdString()}};
  QCoro::Task<Json> answered = queryCurrentAccountRecords(kPath, accountNumber, std::move(body));
  co_return co_await std::move(answered);
}

QCoro::Task<Json> RolloverRecordMethods::fetchRolloverRecord(Json data) {
  QCoro::Task<Json> asked = callMainWindowGroup(std::make_shared<RolloverRecordMethodGroup>(),
                                                RolloverRecordMethodGroup::kGroup, RolloverRecordMethodGroup::kFetch,
                                                std::move(data));
  co_return co_await std::move(asked);
}

QCoro::Task<bool> RolloverRecordMethods::exportRolloverRecord(Json filters, QString path) {
  if (!filters.is_object()) filters = Json::object();
  filters["path"] = path.toStdString();
  QCoro::Task<Json> asked = callMainWindowGroup(std::make_shared<RolloverRecordMethodGroup>(),
                                                RolloverRecordMethodGroup::kGroup, RolloverRecordMethodGroup::kExport,
                                                std::move(filters));
  const Json answer = co_await std::move(asked);
  co_return answer.is_boolean() && answer.get<bool>();
}

}  // namespace qorvi::module::function
