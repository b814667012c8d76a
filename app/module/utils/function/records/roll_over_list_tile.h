// A rollover record's card, 12 in from the list's left, top and right: its
// type, market and two dates in two lines of label-value pairs, then the
// security in a bordered box of three columns (code, name, quantity). Any
// missing value reads "--".
#pragma once

#include "app/providers/trade_models/statement_records.h"
#include "app/widgets/group_list/group_list_item.h"

#include <QString>

namespace qorvi::module::function {

// "stockCode.queryMarket" of a record that names its quote market, else empty.
[[nodiscard]] QString rolloverSymbol(const providers::RolloverInfo& info);

class RollOverListTile final : public ui::GroupListItem {
public:
  // `displayName`: the name the page found for the record's quote ("--" or
  // empty when none).
  RollOverListTile(providers::RolloverInfo info, int height, QString displayName = {});

  // The card and the margin above it.
  [[nodiscard]] int height() const override;
  void paint(QPainter& painter, const QRect& rect, const QWidget& list) const override;

  [[nodiscard]] const providers::RolloverInfo& info() const { return _info; }
  // The card's box within the item's `rect`.
  [[nodiscard]] QRect cardRect(const QRect& rect) const;
  // The found name for a record that names its quote market, else the
  // server's name ("--" without one).
  [[nodiscard]] QString stockName() const;
  [[nodiscard]] QString quantityText() const;

private:
  providers::RolloverInfo _info;
  int _height;
  QString _displayName;
};

}  // namespace qorvi::module::function
