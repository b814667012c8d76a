// The order window's content: its view model and the page, a themed
// background with one untitled card holding the order and position area.
// A new tab of the same set switches the area (its tables keep their state);
// a tab of the other set builds the area anew.
#pragma once

#include "app/core/enums/trade_enums.h"
#include "app/module/utils/tables/trade_order_and_position/trade_order_position.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

namespace qorvi::module::main {

class TradeOrderSubMethodGroup;
class TradeOrderViewModel;

class TradeOrderPage final : public QWidget {
  Q_OBJECT

public:
  explicit TradeOrderPage(TradeOrderViewModel& model, QWidget* parent = nullptr);

  [[nodiscard]] tables::TradeOrderPosition* area() const { return _area; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void rebuild();

  TradeOrderViewModel& _model;
  QWidget* _holder = nullptr;
  QPointer<tables::TradeOrderPosition> _area;
};

class TradeOrderWindowContainer final : public QWidget {
  Q_OBJECT

public:
  TradeOrderWindowContainer(std::optional<QString> symbol, core::PositionOrderIndex index,
                            TradeOrderSubMethodGroup* group = nullptr, QWidget* parent = nullptr);
  ~TradeOrderWindowContainer() override;

  [[nodiscard]] TradeOrderViewModel& model() const { return *_model; }
  [[nodiscard]] TradeOrderPage* page() const { return _page; }

private:
  std::shared_ptr<TradeOrderViewModel> _model;
  TradeOrderPage* _page;
};

}  // namespace qorvi::module::main
