// The texts the centre's lists show, each from one record: the filed
// applications (tab 0), the subscribable cards (tab 1), the to-be-listed
// cards (tab 2) and the newly-listed cells (tab 3). Missing values show as
// "--"; nothing here fails on a record read tolerantly.
#pragma once

#include "app/quote/ipo/available_item.h"
#include "app/quote/ipo/be_listed_item.h"
#include "app/quote/ipo/ipo_rank.h"

#include <QString>
#include <optional>

namespace qorvi::module::ipo {

// --- tab 0
// "通过聆讯" for status "1", "正在处理" otherwise.
[[nodiscard]] QString tableStatusText(const quote::ipo::TableItem& item);
// An ISO date or date-time (basic or extended, "T" or a blank before the
// time) as yyyy-MM-dd; "--" when it does not read.
[[nodiscard]] QString ipoDateText(const QString& text);

// --- tab 1
// The range "3.100 ~ 3.500 HKD", one price when both ends agree, else
// offerPrice; "--" when that is 0.
[[nodiscard]] QString availableOfferPrice(const quote::ipo::AvailableItem& item);
// The minimum amount with two decimals and the currency; "--" when none.
[[nodiscard]] QString availableAdmissionFee(const quote::ipo::AvailableItem& item);
// "银行融资利率" + the rate with two decimals + "%".
[[nodiscard]] QString availableRateTag(const quote::ipo::AvailableItem& item);
// "杠杆倍数" + the leverage + "倍" ("--" when the percentage leaves none).
[[nodiscard]] QString availableLeverageTag(const quote::ipo::AvailableItem& item);

// The card's pill, tested in this order: subscribe when isEffect is "1", the
// application when there is an order number, else closed (disabled).
enum class AvailableButton { subscribe, details, closed };
[[nodiscard]] AvailableButton availableButton(const quote::ipo::AvailableItem& item);
[[nodiscard]] QString availableButtonTitle(AvailableButton button);

// "剩余", the time followed by a blank (highlighted), the unit's name (empty
// for none): "剩余3 天".
struct TimeLeftText {
  QString label;
  QString number;
  QString unit;
  [[nodiscard]] QString joined() const { return label + number + unit; }
};
[[nodiscard]] TimeLeftText availableTimeLeft(const quote::ipo::AvailableItem& item);

// --- tab 2
// "1,234.50倍".
[[nodiscard]] QString beListedMultiple(const quote::ipo::BeListedItem& item);
// The one-lot rate ÷ 100 as "12.34%"; "待公布" until published.
[[nodiscard]] QString beListedSuccessRate(const quote::ipo::BeListedItem& item);

// --- tab 3
// A cell of column `key` (one of the eight column keys): its text and the
// value whose sign colours it (none: the plain colour).
struct RankCellText {
  QString text;
  std::optional<double> colourBy;
  bool plain = true;
};
[[nodiscard]] RankCellText rankCellText(const quote::ipo::IpoRankItem& row, const QString& key);

}  // namespace qorvi::module::ipo
