// A statement's row: on the surface colour, insets 12 across and 10 down, a
// 0.5 divider along the bottom inset 12 from the left; inside, the statement
// circle (gold for the monthly statement that opens its month, else taupe),
// the type over "结单时间：" and the date, and a forward arrow. A tap opens it.
#pragma once

#include "app/providers/trade_models/statement_records.h"
#include "app/widgets/group_list/group_list_item.h"

#include <QString>
#include <functional>

namespace qorvi::module::function {

class StatementListTile final : public ui::GroupListItem {
public:
  // `first`: the statement is row 0 of its month.
  StatementListTile(providers::Statements statement, bool first, int height, std::function<void()> onTap);

  [[nodiscard]] int height() const override { return _height; }
  void paint(QPainter& painter, const QRect& rect, const QWidget& list) const override;
  void tap(QPoint pos) override;

  [[nodiscard]] const providers::Statements& statement() const { return _statement; }
  [[nodiscard]] bool isMonthly() const;
  // Gold for the monthly statement that opens its month, else taupe.
  [[nodiscard]] QColor circleColor() const;
  // "月结单" or "日结单".
  [[nodiscard]] QString typeText(const QWidget& list) const;
  // "结单时间：" followed by the date ("--" when none).
  [[nodiscard]] QString timeText(const QWidget& list) const;

private:
  providers::Statements _statement;
  bool _first;
  int _height;
  std::function<void()> _onTap;
};

}  // namespace qorvi::module::function
