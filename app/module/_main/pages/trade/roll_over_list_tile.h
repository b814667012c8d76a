// A rollover record's card, 12 in from the list's left, top and right: its
// type, market and two dates in two lines of label-value pairs, then the
// security in a bordered box of three columns (code, name, quantity). Any
// missing value reads "--".
#pragma once

#include "app/providers/trade_models/statement_records.h"
#include "app/widgets/group_list/group_list_item.h"

#include <QString>

namespace qorvi::module::main2::trade {

class RollOverListTile final : public ui::GroupListItem {
public:
  RollOverListTile(providers::RolloverInfo info, int height);

  // The card and the margin above it.
  [[nodiscard]] int height() const override;
  void paint(QPainter& painter, const QRect& rect, const QWidget& list) const override;

  [[nodiscard]] const providers::RolloverInfo& info() const { return _info; }
  // The card's box within the item's `rect`.
  [[nodiscard]] QRect cardRect(const QRect& rect) const;
  // The cached quote's name for a record that names its market, else the
  // server's name ("--" without one).
  [[nodiscard]] QString stockName(QWidget* context) const;
  [[nodiscard]] QString quantityText() const;

private:
  providers::RolloverInfo _info;
  int _height;
};

}  // namespace qorvi::module::main2::trade
