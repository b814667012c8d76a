// Fund records of the current trade account: the risk-questionnaire result,
// the fund assets with their positions, the fund orders and a page of them.
// Readers are strict: a value of another JSON kind than the field's fails the
// whole read (std::runtime_error); missing or null gives the field's default.
#pragma once

#include "app/providers/list_load_status.h"
#include "json/json.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace qorvi::providers {

struct RiskResult {
  // "1" not assessed, "2" valid, "3" expired.
  std::optional<QString> result;
  // "S", "A", "M", "P" or "C".
  std::optional<QString> investmentStrategy;

  [[nodiscard]] static RiskResult fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;

  friend bool operator==(const RiskResult&, const RiskResult&) = default;
};

struct FundTradePosition {
  QString isin;
  QString productCode;
  // (sic) the product name; the key is "produceName".
  QString produceName;
  qint64 baseType = 1;
  QString totalQty;
  QString tradeQty;
  QString currency;
  QString mktValue;
  double avgPrice = 0.0;
  double close = 0.0;
  double profitRatio = 0.0;
  double profit = 0.0;
  double mktValueRatio = 0.0;
  double marginValue = 0.0;
  double marginRatio = 0.0;

  [[nodiscard]] static FundTradePosition fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;

  friend bool operator==(const FundTradePosition&, const FundTradePosition&) = default;
};

// Every field absent until an answer was read.
struct FundMainAsset {
  std::optional<QString> accountNo;
  std::optional<double> purchasingPower;
  std::optional<double> availableBalance;
  // Amounts as the broker's texts.
  std::optional<QString> mktValue;
  std::optional<QString> accountProfit;
  std::optional<std::vector<FundTradePosition>> fundPositionList;

  // (sic) the reader's name.
  [[nodiscard]] static FundMainAsset fromJosn(const Json& json);
  [[nodiscard]] Json toJson() const;

  friend bool operator==(const FundMainAsset&, const FundMainAsset&) = default;
};

struct FundTradeOrder {
  QString accountNo;
  QString ccy;
  QString exchangeCode;
  QString isin;
  // "STR" subscription, "REDMF" redemption.
  QString orderSide;
  QString orderDate;
  QString orderTime;
  double orderQty = 0.0;
  double netAmount = 0.0;
  QString productCode;
  QString productName;
  QString remark;
  // The order number, used to cancel.
  QString serialNo;
  QString orderStatus;
  double feePrice = 0.0;
  double feeRate = 0.0;

  [[nodiscard]] static FundTradeOrder fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;

  friend bool operator==(const FundTradeOrder&, const FundTradeOrder&) = default;
};

// One page request's outcome; `accountNo` is the account it was made for
// ("" when none or when the request was failed by an account switch).
struct FundOrderPage {
  ListLoadStatus status = ListLoadStatus::idle;
  std::vector<FundTradeOrder> orders;
  QStringList isins;
  QString accountNo;

  friend bool operator==(const FundOrderPage&, const FundOrderPage&) = default;
};

}  // namespace qorvi::providers
