// Statements and rollover records of the trade tab's statement pages.
#pragma once

#include "json/json.h"

#include <QString>
#include <optional>
#include <vector>

namespace qorvi::providers {

struct Statements {
  std::optional<QString> stmtType;
  std::optional<QString> date;
  std::optional<QString> pdfUrl;

  [[nodiscard]] static Statements fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;

  friend bool operator==(const Statements&, const Statements&) = default;
};

// One month of statements.
struct StatementInfo {
  std::optional<QString> month;
  // Absent when the answer has no "statements"; the key is then left out.
  std::optional<std::vector<Statements>> statements;

  [[nodiscard]] static StatementInfo fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;

  friend bool operator==(const StatementInfo&, const StatementInfo&) = default;
};

struct RolloverInfo {
  std::optional<QString> accountNumber;
  std::optional<QString> deliveryDate;
  std::optional<qint64> quantity;
  std::optional<QString> rolloverType;
  std::optional<QString> status;
  std::optional<QString> stockCode;
  std::optional<QString> stockName;
  std::optional<QString> tradeDate;
  std::optional<QString> marketCode;
  std::optional<QString> queryMarket;

  [[nodiscard]] static RolloverInfo fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;

  friend bool operator==(const RolloverInfo&, const RolloverInfo&) = default;
};

}  // namespace qorvi::providers
