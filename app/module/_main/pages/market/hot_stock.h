// A row of the hot and main-board rankings of the Hong Kong tab. Immutable
// once read; fromJson throws on a missing "time" or "symbol" or a field of
// the wrong kind, which fails the whole answer.
#pragma once

#include "json/json.h"

#include <QDateTime>
#include <QString>
#include <optional>

class QWidget;

namespace qorvi::module::main2::market {

struct HotStock final {
  QDateTime time;
  QString symbol;
  std::optional<QString> name;
  std::optional<double> last;
  std::optional<double> change;
  std::optional<double> changeRate;
  std::optional<double> volume;
  std::optional<double> amount;
  std::optional<double> amplitude;
  std::optional<double> min5Change;
  std::optional<double> min5ChangeRate;
  std::optional<double> min5Volume;
  std::optional<double> min5Amount;
  std::optional<double> min5Amplitude;
  std::optional<double> week52High;
  std::optional<double> week52Low;
  std::optional<double> totalMarketValue;
  std::optional<double> turnoverRate;
  std::optional<double> perTtm;
  std::optional<double> bidAskRate;
  std::optional<double> volumeRate;
  std::optional<double> yearChangeRate;

  [[nodiscard]] static HotStock fromJson(const Json& json);
  // The keys in the order above; "time" as ISO-8601.
  [[nodiscard]] Json toJson() const;
  friend bool operator==(const HotStock&, const HotStock&) = default;
};

namespace HotStockExt {
// The name of the symbol in the current locale from the asset-name table,
// else the row's own name.
[[nodiscard]] std::optional<QString> getDisplayName(const HotStock& row, QWidget* context);
}  // namespace HotStockExt

}  // namespace qorvi::module::main2::market
