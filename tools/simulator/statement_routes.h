// The trading API's statement and rollover-record lists, and the statements'
// PDF documents:
//   trade /account/statement           POST {"pageSize", "accountNumber", "stmtType"
//         ("all" | "daily" | "monthly"), "pageNum", "startDate", "endDate"}
//         -> {"current", "pages", "dataList": [{"month": "yyyy-MM", "statements":
//         [{"stmtType", "date", "pdfUrl"}]}]}: three years of months, newest
//         first, a daily statement per trading day and a monthly one per past
//         month; one month carries no "statements" at all
//   trade /account/statement/rollover  POST {"pageSize", "accountNumber", "market"
//         ("ALL" | "HKEX" | "USA" | "MAMK" | "OTHER"), "pageNum", "rolloverType"
//         ("ALL" | "D" | "W")} -> {"current", "pages", "dataList": [RolloverInfo]},
//         30–60 records per account, newest first
//   trade /account/statement/pdf?file=<account>_<yyyyMMdd>_<kind>
//         a small real PDF of that statement
// Both lists answer only the account whose trading session the request
// carries ("40101" otherwise): a session never reads another account's records.
//
// Install after UserBook, whose trading sessions it reads.
#pragma once

#include "simulator/route_set.h"

#include "simulator/http_reply.h"

#include <QDate>
#include <QString>

namespace qorvi::sim {

class Simulator;
class UserBook;

inline constexpr char kStatementPath[] = "/account/statement";
inline constexpr char kRolloverPath[] = "/account/statement/rollover";
inline constexpr char kStatementPdfPath[] = "/account/statement/pdf";

class StatementRoutes final {
public:
  StatementRoutes(Simulator& sim, UserBook& users);
  StatementRoutes(const StatementRoutes&) = delete;
  StatementRoutes& operator=(const StatementRoutes&) = delete;

  // The statements of an account up to `today`, newest month first (every
  // month of the last three years, the current one included).
  [[nodiscard]] static Json statementMonths(const QString& accountNo, QDate today);
  // Every rollover record of an account, newest first.
  [[nodiscard]] static Json rolloverRecords(const QString& accountNo, QDate today);
  // A one-page PDF naming the statement.
  [[nodiscard]] static QByteArray statementPdf(const QString& accountNo, QDate date, const QString& kind);
  // The month that carries no "statements" (five months back).
  [[nodiscard]] static QString monthWithoutStatements(QDate today);

  // "Today" of the lists; the simulator's Hong Kong date unless set.
  void setToday(QDate today) { _today = today; }

private:
  void install();
  [[nodiscard]] QDate today() const;

  Simulator& _sim;
  RouteSet _routes{_sim};
  UserBook& _users;
  QDate _today;
};

}  // namespace qorvi::sim
