// The description of the order and position window (kind "trade_order"):
// the tab to open and the security or fund it shows, its title by tab, the
// state objects its tables read and the groups other windows call in it.
#pragma once

#include "app/core/enums/trade_enums.h"
#include "app/core/window/window_info.h"

#include <optional>

namespace qorvi::module::main {

class TradeOrderSubMethodGroup;
class TradeOrderWindowEventHandler;

class TradeOrderWindowInfo final : public window::WindowInfo {
  Q_OBJECT

public:
  TradeOrderWindowInfo(core::PositionOrderIndex index, std::optional<QString> symbol);
  ~TradeOrderWindowInfo() override;

  [[nodiscard]] core::PositionOrderIndex index() const { return _index; }
  [[nodiscard]] const std::optional<QString>& symbol() const { return _symbol; }
  [[nodiscard]] const std::shared_ptr<TradeOrderSubMethodGroup>& subGroup() const { return _subGroup; }

  [[nodiscard]] QString type() const override;
  // "持仓" for the position tabs, "订单" for the order tabs.
  [[nodiscard]] QString title(const QWidget* context) const override;
  [[nodiscard]] window::MethodGroupTable methodGroups() override;
  [[nodiscard]] std::shared_ptr<window::WEventHandler> eventHandler() override;
  void provide(state::ProviderScope& scope) override;
  [[nodiscard]] QCoro::Task<void> initBeforeRunApp() override;
  [[nodiscard]] QWidget* windowEntry(QWidget* parent) override;

private:
  core::PositionOrderIndex _index;
  std::optional<QString> _symbol;
  std::shared_ptr<TradeOrderSubMethodGroup> _subGroup;
  std::shared_ptr<TradeOrderWindowEventHandler> _eventHandler;
  window::MethodGroupTable _groups;
};

// From the start arguments: "index" by name (position when unknown),
// "symbolId" when it is text.
[[nodiscard]] std::shared_ptr<window::WindowInfo> tradeOrderWindowInfoCreator(const Json& arguments);
// Registers the kind with this engine's window manager.
void registerTradeOrderWindow();

}  // namespace qorvi::module::main
