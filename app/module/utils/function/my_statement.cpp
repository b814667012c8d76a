#include "app/module/utils/function/my_statement.h"

#include "app/config/settings.h"
#include "app/core/utils/safe_convert.h"
#include "app/core/window/main_window_info.h"
#include "app/module/utils/function/account_record_query.h"
#include "app/module/utils/function/service_web_window.h"
#include "app/providers/l10n/l10n.h"
#include "async/spawn.h"

namespace qorvi::module::function {

QString MyStatementWindow::url() { return config::Settings::generalWebUrl() + QStringLiteral("/my_statement"); }

QCoro::Task<void> MyStatementWindow::show(QWidget* context) {
  async::spawn(openServiceWindow({.size = kRecordWindowSize,
                                  .url = url(),
                                  .tag = kTag,
                                  .title = l10n::L10n::of(context).function_mystatement(),
                                  .canChangeTitle = false}));
  co_return;
}

void MyStatementMethodGroup::registerInMainWindow() {
  window::MainWindowInfo::registerMethodGroup(kGroup, [] { return std::make_shared<MyStatementMethodGroup>(); });
}

QCoro::Task<Json> MyStatementMethodGroup::onCall(qint64 /*fromWindowId*/, QString name, Json data) {
  if (name != kFetch) co_return Json(nullptr);
  if (!data.is_object()) co_return Json("");
  const QString accountNumber = core::asString(data, "accountNumber");
  Json body{{"pageSize", kPageSize},
            {"accountNumber", accountNumber.toStdString()},
            {"stmtType", core::asString(data, "stmtType", QStringLiteral("all")).toStdString()},
            {"pageNum", core::asInt(data, "pageNum", 1)},
            {"startDate", core::asString(data, "startDate").toStdString()},
            {"endDate", core::asString(data, "endDate").toStdString()}};
  QCoro::Task<Json> answered = queryCurrentAccountRecords(kPath, accountNumber, std::move(body));
  co_return co_await std::move(answered);
}

QCoro::Task<Json> MyStatementMethods::fetchMyStatement(Json data) {
  QCoro::Task<Json> asked = callMainWindowGroup(std::make_shared<MyStatementMethodGroup>(), MyStatementMethodGroup::kGroup,
                                                MyStatementMethodGroup::kFetch, std::move(data));
  co_return co_await std::move(asked);
}

}  // namespace qorvi::module::function
