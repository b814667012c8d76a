// The account's statements: the broker's statements page in a web window,
// and the main window's group "myStatement" that answers the native
// statements page of another window.
#pragma once

#include "app/core/window/w_method_group.h"

#include <QCoro/QCoroTask>
#include <QString>

class QWidget;

namespace qorvi::module::function {

class MyStatementWindow final {
public:
  MyStatementWindow() = delete;
  inline static const QString kTag = QStringLiteral("myStatement");
  // Asks for the window without waiting for the page.
  static QCoro::Task<void> show(QWidget* context);
  // General web address + "/my_statement".
  [[nodiscard]] static QString url();
};

class MyStatementMethodGroup final : public window::WMethodGroup {
public:
  inline static const QString kGroup = QStringLiteral("myStatement");
  inline static const QString kFetch = QStringLiteral("fetchMyStatementList");
  inline static const QString kDownload = QStringLiteral("downloadStatement");
  inline static const QString kPath = QStringLiteral("/account/statement");
  static constexpr int kPageSize = 20;

  static void registerInMainWindow();

  // "fetchMyStatementList": data "accountNumber", "stmtType" ("all"),
  // "pageNum" (1), "startDate", "endDate". "downloadStatement": data
  // "pdfUrl" (a path under the trading API) and "path", where the PDF is
  // written; answers true or false. Any other name answers nothing (null).
  QCoro::Task<Json> onCall(qint64 fromWindowId, QString name, Json data) override;
};

class MyStatementMethods final {
public:
  MyStatementMethods() = delete;
  static QCoro::Task<Json> fetchMyStatement(Json data);
  // The main window writes the statement at `pdfUrl` to `path`.
  static QCoro::Task<bool> downloadStatement(QString pdfUrl, QString path);
};

}  // namespace qorvi::module::function
