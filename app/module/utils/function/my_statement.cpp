#include "app/module/utils/function/my_statement.h"

#include "app/config/settings.h"
#include "app/core/utils/safe_convert.h"
#include "app/core/window/main_window_info.h"
#include "app/module/utils/function/account_record_query.h"
#include "app/module/utils/function/records/statement_pdf_address.h"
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
  if (name == kDownload) {
    if (!data.is_object()) co_return Json(false);
    // The server's text goes after the trading API's base: only a plain path
    // on that origin is fetched with the account's signature.
    const std::optional<QUrl> url =
        signedDocumentAddress(config::Settings::tradeBaseUrl(), core::asString(data, "pdfUrl"));
    if (!url) co_return Json(false);
    QCoro::Task<bool> writing =
        downloadForCurrentAccount(url->toString(), QString(), std::nullopt, core::asString(data, "path"),
                                  QStringLiteral("pdf"));
    co_return Json(co_await std::move(writing));
  }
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

QCoro::Task<bool> MyStatementMethods::downloadStatement(QString pdfUrl, QString path) {
  QCoro::Task<Json> asked =
      callMainWindowGroup(std::make_shared<MyStatementMethodGroup>(), MyStatementMethodGroup::kGroup,
                          MyStatementMethodGroup::kDownload,
                          Json{{"pdfUrl", pdfUrl.toStdString()}, {"path", path.toStdString()}});
  const Json answer = co_await std::move(asked);
  co_return answer.is_boolean() && answer.get<bool>();
}

}  // namespace qorvi::module::function
