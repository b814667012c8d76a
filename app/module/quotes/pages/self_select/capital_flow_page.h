// The capital-flow tab: a 793 px table under a divider, date pinned; taps on
// "收盘价", "涨跌幅" and "净流入" sort.
#pragma once

#include "app/quote/models/quote_model.h"

#include <QWidget>
#include <optional>

namespace qorvi::table {
class QorvTable;
struct QorvTableConfig;
struct GridCell;
}  // namespace qorvi::table
namespace qorvi::theme {
struct F10Style;
class CustomColor;
}  // namespace qorvi::theme
namespace qorvi::ui {
class StatusContainer;
}

namespace qorvi::module::quotes {

class CapitalFlowViewModel;

class CapitalFlowPage final : public QWidget {
  Q_OBJECT

public:
  static constexpr qreal kAreaWidth = 793;
  static constexpr qreal kRowHeight = 28;

  explicit CapitalFlowPage(CapitalFlowViewModel* model, QWidget* parent = nullptr);

  [[nodiscard]] ui::StatusContainer* status() const { return _status; }
  [[nodiscard]] table::QorvTable* table() const;
  [[nodiscard]] static table::QorvTableConfig tableConfig(const CapitalFlowViewModel& model, const QWidget* context);
  // A cell's text and colour as the table shows it.
  [[nodiscard]] static table::GridCell cellOf(const CapitalFlowViewModel& model, int row, int column, const theme::F10Style& style,
                                              const theme::CustomColor& palette);
  // Grey 0xFF666666 for nothing or zero, else the rise or fall colour.
  [[nodiscard]] static QColor raiseFallColor(std::optional<double> value, const theme::CustomColor& palette,
                                             const theme::F10Style& style);

private:
  CapitalFlowViewModel* _model;
  ui::StatusContainer* _status;
};

class CapitalFlowContainer final : public QWidget {
  Q_OBJECT

public:
  explicit CapitalFlowContainer(quote::QuoteModel quote, QWidget* parent = nullptr);

  [[nodiscard]] CapitalFlowViewModel* model() const { return _model; }
  [[nodiscard]] CapitalFlowPage* page() const { return _page; }

private:
  CapitalFlowViewModel* _model;
  CapitalFlowPage* _page;
};

}  // namespace qorvi::module::quotes
