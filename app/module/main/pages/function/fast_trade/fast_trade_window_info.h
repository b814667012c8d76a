// The descriptions of the four trading windows of one security ("fast_trade",
// "trade_grey", "trade_modify", "trade_gery_modify"): the security, the page
// mode and the order to modify from the start arguments, the title by mode,
// the state objects the page reads and the groups other windows call here.
#pragma once

#include "app/core/enums/trade_enums.h"
#include "app/core/window/window_info.h"
#include "app/module/utils/function/fast_trade/fast_trade_manager_window.h"
#include "app/providers/trade_models/trade_items.h"

#include <optional>

namespace qorvi::module::main {

class FastTradeWindowInfoBase : public window::WindowInfo {
  Q_OBJECT

public:
  FastTradeWindowInfoBase(QString symbolId, core::TradePageMode mode, std::optional<providers::TradeOrder> order);
  ~FastTradeWindowInfoBase() override;

  [[nodiscard]] const QString& symbolId() const { return _symbolId; }
  [[nodiscard]] core::TradePageMode mode() const { return _mode; }
  [[nodiscard]] const std::optional<providers::TradeOrder>& order() const { return _order; }

  // "快捷交易", "暗盘交易", "改单" or "暗盘改单" by the mode, localised.
  [[nodiscard]] QString title(const QWidget* context) const override;
  [[nodiscard]] window::MethodGroupTable methodGroups() override;
  // A new handler each time it is asked for.
  [[nodiscard]] std::shared_ptr<window::WEventHandler> eventHandler() override;
  void provide(state::ProviderScope& scope) override;
  [[nodiscard]] QCoro::Task<void> initBeforeRunApp() override;
  [[nodiscard]] QWidget* windowEntry(QWidget* parent) override;

protected:
  // The two grey-market kinds: group "TradeGrey" and the grey-market quotes.
  [[nodiscard]] virtual bool greyKind() const = 0;

private:
  QString _symbolId;
  core::TradePageMode _mode;
  std::optional<providers::TradeOrder> _order;
};

// One kind: its type string from its opener, and whether it is a grey one.
template <class Opener, bool Grey>
class FastTradeKindInfo final : public FastTradeWindowInfoBase {
public:
  using FastTradeWindowInfoBase::FastTradeWindowInfoBase;
  [[nodiscard]] QString type() const override { return Opener::kType; }

protected:
  [[nodiscard]] bool greyKind() const override { return Grey; }
};

using FastTradeWindowInfo = FastTradeKindInfo<function::FastTradeManagerWindow, false>;
using TradeGreyWindowInfo = FastTradeKindInfo<function::TradeGreyManagerWindow, true>;
using TradeModifyWindowInfo = FastTradeKindInfo<function::TradeModifyManagerWindow, false>;
using TradeGreyModifyWindowInfo = FastTradeKindInfo<function::TradeGreyModifyManagerWindow, true>;

// Each reads "symbolId" and "tradePageMode" (a bare mode name) as text, and
// for the modify kinds "order" as an object; it throws std::invalid_argument
// when one is missing or the mode is unknown, so the window does not start.
[[nodiscard]] std::shared_ptr<window::WindowInfo> fastTradeWindowInfoCreator(const Json& arguments);
[[nodiscard]] std::shared_ptr<window::WindowInfo> tradeGreyWindowInfoCreator(const Json& arguments);
[[nodiscard]] std::shared_ptr<window::WindowInfo> tradeModifyWindowInfoCreator(const Json& arguments);
[[nodiscard]] std::shared_ptr<window::WindowInfo> tradeGreyModifyWindowInfoCreator(const Json& arguments);

// The four kinds in this engine's window manager; the main window also
// answers the "FastTrade" group.
void registerFastTradeWindows();

}  // namespace qorvi::module::main
