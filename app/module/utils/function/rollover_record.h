// The rollover records (transfers of securities in and out): the broker's
// page in a web window, and the main window's group "rolloverRecord" that
// answers the native records page of another window.
#pragma once

#include "app/core/window/w_method_group.h"

#include <QCoro/QCoroTask>
#include <QString>

class QWidget;

namespace qorvi::module::function {

class RolloverRecordWindow final {
public:
  RolloverRecordWindow() = delete;
  inline static const QString kTag = QStringLiteral("rolloverRecord");
  // Asks for the window without waiting for it to open.
  static QCoro::Task<void> show(QWidget* context);
  // General web address + "/rollover_record".
  [[nodiscard]] static QString url();
};

class RolloverRecordMethodGroup final : public window::WMethodGroup {
public:
  inline static const QString kGroup = QStringLiteral("rolloverRecord");
  inline static const QString kFetch = QStringLiteral("fetchRolloverRecord");
  inline static const QString kExport = QStringLiteral("exportRolloverRecord");
  inline static const QString kPath = QStringLiteral("/account/statement/rollover");
  inline static const QString kExportPath = QStringLiteral("/account/statement/rollover/export");
  static constexpr int kPageSize = 10;

  static void registerInMainWindow();

  // "fetchRolloverRecord": data "accountNumber", "market" ("ALL"), "pageNum"
  // (1), "rolloverType" ("ALL"). "exportRolloverRecord": data
  // "accountNumber", "market", "rolloverType" (flat or under "filters") and
  // "path", where the spreadsheet is written; answers true or false. Any
  // other name answers null.
  QCoro::Task<Json> onCall(qint64 fromWindowId, QString name, Json data) override;
};

class RolloverRecordMethods final {
public:
  RolloverRecordMethods() = delete;
  // The main window's answer to the query in `data`.
  static QCoro::Task<Json> fetchRolloverRecord(Json data);
  // The main window writes the records under `filters` to `path`.
  static QCoro::Task<bool> exportRolloverRecord(Json filters, QString path);
};

}  // namespace qorvi::module::function
