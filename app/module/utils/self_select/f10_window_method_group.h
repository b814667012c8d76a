// The main window's "f10" method group: what the company-data window asks the
// main window to load for it, the data always being the security's symbol.
//   "get_capitalflow_sixty" the daily capital flow of the market-data API, as
//                           a list of row maps; null when it failed
//   "get_incoming", "get_balance", "get_crash"
//                           the income statement, balance sheet and cash-flow
//                           statement from 1970-01-01 to today:
//                           {"status": true, "data": [...]} or {"status": false}
// Any other name is answered with null.
#pragma once

#include "app/core/window/w_method_group.h"

#include <QDate>
#include <QString>

namespace qorvi::module::self_select {

class F10WindowMethodGroup final : public window::WMethodGroup {
public:
  inline static const QString kGroup = QStringLiteral("f10");
  inline static const QString kCapitalFlowSixty = QStringLiteral("get_capitalflow_sixty");
  inline static const QString kIncoming = QStringLiteral("get_incoming");
  inline static const QString kBalance = QStringLiteral("get_balance");
  inline static const QString kCrash = QStringLiteral("get_crash");

  // Registers the group with the main window's method groups.
  static void registerInMainWindow();

  QCoro::Task<Json> onCall(qint64 fromWindowId, QString name, Json data) override;

  // The statement path a method asks; empty for another name.
  [[nodiscard]] static QString statementPath(const QString& method);
  // "2026-1-5": year, month and day without leading zeros.
  [[nodiscard]] static QString endDate(const QDate& day);
  // {"symbol", "startDate": "1970-01-01", "endDate": today on the default clock, local}.
  [[nodiscard]] static Json statementBody(const QString& symbol);

private:
  static QCoro::Task<Json> capitalFlowSixty(QString symbol);
  static QCoro::Task<Json> statement(QString path, QString symbol);
};

}  // namespace qorvi::module::self_select
