// The panel of further ETF filters laid over the ETF table: investment area
// and direction, expense-ratio and fund-size ranges. Edits stay in the
// panel's working copy until "确定" hands it over; "重置" empties it and sends
// nothing. "确定" is refused while a bound lies outside its range (0 to 6 %,
// 0 to 500,000 M); the order of the two bounds is left to the server.
#pragma once

#include "app/module/utils/filter/etf_filter.h"

#include "app/widgets/button/qorv_button.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

class QLabel;

namespace qorvi::ui {
class ButtonGroup;
class QORVButton;
}  // namespace qorvi::ui

namespace qorvi::module {
class NumTextField;
}

namespace qorvi::module::quotes::etf_list {

class MoreFilter final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kHeight = 360;
  static constexpr double kMaxExpenseRate = 6;
  static constexpr double kMaxTotalAsset = 500'000;
  // The four bound fields.
  enum Field { expenseLow, expenseHigh, assetLow, assetHigh };

  MoreFilter(std::function<void(const etf::FilterParams&)> onConfirm, etf::FilterParams applied,
             std::vector<etf::Area> areas, std::vector<etf::Direction> directions, QWidget* parent = nullptr);

  [[nodiscard]] const etf::FilterParams& workingCopy() const { return _filter; }
  // "area" or "direction".
  [[nodiscard]] ui::ButtonGroup* group(const QString& name) const;
  [[nodiscard]] NumTextField* field(Field which) const { return _fields[which]; }
  [[nodiscard]] QLabel* expenseTip() const { return _expenseTip; }
  [[nodiscard]] QLabel* assetTip() const { return _assetTip; }
  [[nodiscard]] ui::QORVButton* confirmButton() const { return _confirm; }
  [[nodiscard]] ui::QORVButton* resetButton() const { return _reset; }

  [[nodiscard]] bool isExpenseRateLegal() const;
  [[nodiscard]] bool isTotalAssetLegal() const;
  [[nodiscard]] bool isParamsLegal() const { return isExpenseRateLegal() && isTotalAssetLegal(); }

  void reset();
  // Hands the working copy over; nothing while a bound is out of range.
  void confirm();
  // The areas and directions that landed while the panel is open fill their
  // groups in place; a chosen one no longer offered goes back to "all".
  void setOptions(const std::vector<etf::Area>& areas, const std::vector<etf::Direction>& directions);

  // A bound as its field shows it: the shortest text that reads back as the
  // number, always with a decimal point ("2.0", "0.5").
  [[nodiscard]] static QString boundText(const std::optional<double>& value);

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void setBound(Field which, double value);
  void sync();
  void rebuildConfirm();

  std::function<void(const etf::FilterParams&)> _onConfirm;
  etf::FilterParams _filter;
  ui::ButtonGroup* _area = nullptr;
  ui::ButtonGroup* _direction = nullptr;
  NumTextField* _fields[4] = {};
  QLabel* _expenseTip = nullptr;
  QLabel* _assetTip = nullptr;
  QWidget* _footer = nullptr;
  ui::QORVButton* _reset = nullptr;
  QPointer<ui::QORVButton> _confirm;
  bool _confirmLegal = true;
};

}  // namespace qorvi::module::quotes::etf_list
