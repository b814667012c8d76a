// The small box over the fund-flow chart while the pointer selects a minute:
// the minute's time, then the total and the four order-size flows of that
// minute, each signed and with its unit ("+1.23万", "-2.50亿"). It lets the
// pointer pass through to the chart under it.
#pragma once

#include "app/quote/models/capital_models.h"

#include <QRectF>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

class QPainter;

namespace qorvi::module::handicap {

// One labelled amount of the dashboard.
struct _Row {
  QString label;
  std::optional<double> amount;

  // Two decimals kept, "+" before positive values, units 万/亿/万亿; "--" when absent.
  [[nodiscard]] static QString amountText(std::optional<double> amount, const QWidget* context = nullptr);
  [[nodiscard]] QColor amountColor(const QWidget* context) const;
  void paint(QPainter& p, const QRectF& box, const QWidget* context) const;
};

class FundFlowDashboard final : public QWidget {
  Q_OBJECT

public:
  explicit FundFlowDashboard(quote::CapitalFlowModel model, QWidget* parent = nullptr);

  void setModel(quote::CapitalFlowModel model);
  [[nodiscard]] const quote::CapitalFlowModel& model() const { return _model; }
  // "2024-03-08 10:31" of "2024-03-08 10:31:00"; "--" without a readable date.
  [[nodiscard]] QString timeText() const;
  // "整体", "特大单", "大单", "中单", "小单" with the minute's amounts.
  [[nodiscard]] std::vector<_Row> rows() const;

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  quote::CapitalFlowModel _model;
};

}  // namespace qorvi::module::handicap
