// The order-book tab of the security detail page, top to bottom: the tick and
// statistics panel (live quotes only, not for an index or sector), the order
// book under its title row with the depth switch, for a Hong Kong stock with
// more than one permitted level the broker queue under its own title row, the
// capital distribution, the fund-flow title (a click opens the company-data
// window) and the day's fund flows.
//
// What is shown follows the user's quote rights for the market and the
// permitted depth of the symbol; a change of rights recomposes the tab and
// keeps the parts that stay. A refresh of the page reloads every part shown
// now (one key per part; a key whose part is not shown is skipped). A tap on
// an order-book level offers its price to the page's order panel.
#pragma once

#include "app/core/base/has_loadable_children_mixin.h"
#include "app/core/base/loadable_mixin.h"
#include "app/core/enums/asset_target_type.h"
#include "app/core/enums/market_enums.h"
#include "app/core/profile/app_profile.h"
#include "app/core/profile/kline_setting_model.h"
#include "app/module/utils/handicap/fund/fund_distribution.h"
#include "app/module/utils/handicap/fund/fund_flows.h"
#include "app/module/utils/handicap/handicap_broker.h"
#include "app/module/utils/handicap/handicap_level_profile_adapter.h"
#include "app/module/utils/handicap/level_switch.h"
#include "app/module/utils/ticks/tick_trade.h"
#include "app/quote/models/order_model.h"
#include "app/widgets/capture/capture_controller.h"
#include "app/widgets/panel/section_header.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace qorvi::profile {
class AppProfileBuilder;
}
namespace qorvi::module::kline {
class KLineSettingBuilder;
}

namespace qorvi::module::quotes {

class HandicapTitleRow;

class Handicap final : public QWidget, public base::LoadableMixin, public base::HasLoadableChildrenMixin {
  Q_OBJECT

public:
  // The capture index the tab registers under with the page's controller.
  static constexpr int kCaptureIndex = 3000;

  // What decides the tab's parts, computed from the rights at each rebuild.
  struct Composition {
    bool realTime = false;                     // live quotes for the market
    std::optional<profile::Level> permitted;   // the permitted depth; none without live quotes
    bool hongKongStock = false;                // the cached quote is a Hong Kong stock
    bool singleLevelHongKong = false;          // Hong Kong with one permitted level
    bool indexOrPlate = false;

    [[nodiscard]] bool showsTickTrade() const { return realTime && !indexOrPlate; }
    [[nodiscard]] bool showsDepthSwitch() const { return realTime && permitted.has_value(); }
    [[nodiscard]] bool showsBrokers() const {
      return hongKongStock && realTime && !singleLevelHongKong && permitted.has_value();
    }
    friend bool operator==(const Composition&, const Composition&) = default;
  };

  // `captureController`: the page's; none: the nearest one above the tab once placed.
  Handicap(QString symbol, core::AssetTargetType targetType, core::MarketType market, bool inDetail = true,
           ui::CaptureController* captureController = nullptr, QWidget* parent = nullptr);
  ~Handicap() override;

  [[nodiscard]] static Composition compose(const QString& symbol, core::AssetTargetType targetType,
                                           core::MarketType market);

  // Tick trade, order book, broker queue, fund distribution, fund flows,
  // top brokers (the last is never shown in this tab).
  [[nodiscard]] std::vector<base::LoadableKey> loadableKeys() const override;
  QCoro::Task<bool> loadData() override { return HasLoadableChildrenMixin::loadData(); }

  // Another security for the same tab: every part is made anew for it (the
  // keys stay, so the page reloads the new parts). The same one changes nothing.
  void setSymbol(QString symbol, core::AssetTargetType targetType, core::MarketType market);

  // Recomposes when the rights changed what the tab shows (the permission
  // manager's notifications do this by themselves).
  void recompose();

  // What a tap on a level does: offers its price (0 without one) to the page's order panel.
  void onLevelTap(const quote::OrderListElement& element) const;
  // What a click on the fund-flow title does: reports it and opens the
  // company-data window at its first page with the cached quote.
  void openFundFlowDetail() const;

  [[nodiscard]] const QString& symbol() const { return _symbol; }
  [[nodiscard]] bool inDetail() const { return _inDetail; }
  [[nodiscard]] const Composition& composition() const { return _composition; }
  // Parts, for the page and tests; null while not shown.
  [[nodiscard]] ticks::TickTrade* tickTrade() const { return _tickTrade; }
  [[nodiscard]] HandicapTitleRow* levelTitle() const { return _levelTitle; }
  [[nodiscard]] handicap::LevelSwitchProfileAdapter* levelSwitch() const { return _levelSwitch; }
  [[nodiscard]] handicap::HandicapLevelProfileAdapter* level() const { return _level; }
  [[nodiscard]] HandicapTitleRow* brokerTitle() const { return _brokerTitle; }
  [[nodiscard]] handicap::LevelSwitchProfileAdapter* brokerSwitch() const { return _brokerSwitch; }
  [[nodiscard]] handicap::HandicapBroker* broker() const { return _broker; }
  [[nodiscard]] handicap::FundDistribution* fundDistribution() const { return _fundDistribution; }
  [[nodiscard]] ui::SectionHeader* fundFlowHeader() const { return _fundFlowHeader; }
  [[nodiscard]] handicap::FundFlows* fundFlows() const { return _fundFlows; }
  [[nodiscard]] ui::CaptureDetector* captureDetector() const { return _capture; }

  [[nodiscard]] const base::LoadableKey& tickTradeKey() const { return _tickTradeKey; }
  [[nodiscard]] const base::LoadableKey& handicapLevelKey() const { return _handicapLevelKey; }
  [[nodiscard]] const base::LoadableKey& handicapBrokerKey() const { return _handicapBrokerKey; }
  [[nodiscard]] const base::LoadableKey& fundDistributionKey() const { return _fundDistributionKey; }
  [[nodiscard]] const base::LoadableKey& fundFlowsKey() const { return _fundFlowsKey; }
  [[nodiscard]] const base::LoadableKey& grandBrokerKey() const { return _grandBrokerKey; }

protected:
  void showEvent(QShowEvent* event) override;

private:
  void build();
  void place();
  void clearParts();
  void applyKLineType(const std::optional<profile::KLineType>& type);
  void updateCapture();

  QString _symbol;
  core::AssetTargetType _targetType;
  core::MarketType _market;
  bool _inDetail;
  QPointer<ui::CaptureController> _captureController;
  Composition _composition;
  std::optional<profile::KLineType> _kLineType;

  base::LoadableKey _tickTradeKey;
  base::LoadableKey _handicapLevelKey;
  base::LoadableKey _handicapBrokerKey;
  base::LoadableKey _fundDistributionKey;
  base::LoadableKey _fundFlowsKey;
  base::LoadableKey _grandBrokerKey;

  module::kline::KLineSettingBuilder* _settings = nullptr;
  ui::CaptureDetector* _capture = nullptr;
  QWidget* _body = nullptr;
  QVBoxLayout* _column = nullptr;
  QPointer<ticks::TickTrade> _tickTrade;
  QPointer<HandicapTitleRow> _levelTitle;
  QPointer<handicap::LevelSwitchProfileAdapter> _levelSwitch;
  QPointer<handicap::HandicapLevelProfileAdapter> _level;
  QPointer<HandicapTitleRow> _brokerTitle;
  QPointer<handicap::LevelSwitchProfileAdapter> _brokerSwitch;
  QPointer<profile::AppProfileBuilder> _brokerDepth;
  QPointer<handicap::HandicapBroker> _broker;
  QPointer<handicap::FundDistribution> _fundDistribution;
  QPointer<ui::SectionHeader> _fundFlowHeader;
  QPointer<handicap::FundFlows> _fundFlows;
};

// A 24-px title row of the tab: a text at the left, an optional part in the
// middle and a text at the right, on the section-title band.
class HandicapTitleRow final : public QWidget {
  Q_OBJECT

public:
  HandicapTitleRow(QString left, QString right, QWidget* middle = nullptr, QWidget* parent = nullptr);

  [[nodiscard]] const QString& leftText() const { return _left; }
  [[nodiscard]] const QString& rightText() const { return _right; }
  [[nodiscard]] QWidget* middle() const { return _middle; }

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString _left;
  QString _right;
  QPointer<QWidget> _middle;
};

}  // namespace qorvi::module::quotes
