// The parts the detail page places, made in one place: the header, the tab
// bar, the inline panels, the industry panel, the tab contents of the order
// book, the constituents and the analysis, the order panel's title bar and
// the bottom bars. The page decides which parts exist; these functions only
// make and update them.
#pragma once

#include "app/core/base/loadable_mixin.h"
#include "app/core/enums/asset_target_type.h"
#include "app/core/enums/market_enums.h"
#include "app/module/quotes/pages/asset_detail/asset_detail_tabs.h"
#include "app/module/quotes/pages/asset_detail/panels/asset_detail_panels.h"
#include "app/quote/models/quote_model.h"
#include "clock/clock.h"

#include <QCoro/QCoroTask>

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

namespace qorvi::ui {
class CaptureController;
class SliverSection;
class SmartRefresher;
class TabController;
}  // namespace qorvi::ui

namespace qorvi::module::quotes {

class AssetDetailTabBar;
class DynamicTabAssetDetail;

namespace AssetDetailPageParts {

inline constexpr int kTitleBarHeight = 32;
inline constexpr int kInlineIndent = 12;

// Which inline panels the page shows; empty symbols leave a panel out.
struct InlineChoice {
  bool abPremium = false;
  bool adr = false;
  bool marketPremium = false;
  QString dualCounter;
  QString owner;
  bool usPreMarket = false;
};

enum class InlinePanelKind { abPremium, adr, marketPremium, dualCounter, owner, usPreMarket };
struct InlinePanel {
  InlinePanelKind kind;
  QString symbol;
  friend bool operator==(const InlinePanel&, const InlinePanel&) = default;
};
// The panels of a choice, in the page's order.
[[nodiscard]] std::vector<InlinePanel> inlinePanels(const InlineChoice& choice);

// The pinned header with the page's refresh; a grey-market one reads the
// grey-market quote and subscribes nothing.
[[nodiscard]] QWidget* header(const QString& symbol, core::AssetTargetType stockType,
                              std::function<QCoro::Task<bool>()> onRefresh, bool isGrey = false);

// The box the tab bar sits in; setTabs puts a bar for the tabs into it.
[[nodiscard]] QWidget* tabBarBox();
[[nodiscard]] AssetDetailTabBar* tabBar(QWidget* box);
void setTabs(QWidget* box, ui::TabController* controller, const std::vector<AssetDetailTab>& tabs,
             const TabConfigs& configs);

// Tab contents; `key` reaches the content's loadData.
[[nodiscard]] ui::SliverSection* handicap(const QString& symbol, core::AssetTargetType targetType,
                                          core::MarketType market, base::LoadableKey& key,
                                          ui::CaptureController* captureController);
[[nodiscard]] ui::SliverSection* constituentStocks(const QString& symbol, base::LoadableKey& key,
                                                   ui::CaptureController* captureController, clock::Clock& clock,
                                                   QWidget* page);
[[nodiscard]] ui::SliverSection* analysis(const QString& symbol, base::LoadableKey& key);
[[nodiscard]] ui::SliverSection* finance(const QString& symbol, base::LoadableKey& key);
[[nodiscard]] ui::SliverSection* profiles(const QString& symbol, core::AssetTargetType targetType,
                                          base::LoadableKey& key);
// A tab's paging status on the page's refresher.
void applyLoadMore(ui::SmartRefresher* refresher, LoadMoreStatus status);

// The industry panel.
[[nodiscard]] QWidget* industry(const QString& symbol, base::LoadableKey& key, SwitchAssetInPlace switchInPlace);
// Fills `box` with the panels, every one after the first under a 0.5-px
// divider indented 12 px, and a 1-px line under all; empty when none.
void rebuildInline(QWidget* box, const QString& symbol, const std::vector<InlinePanel>& panels,
                   const quote::QuoteModelPtr& model, base::LoadableKey& usPreMarketKey, base::LoadableKey& ownerKey,
                   const SwitchAssetInPlace& switchInPlace);

// The order panel's title bar, "下单交易" with its collapse button.
[[nodiscard]] QWidget* titleBar(std::function<void()> onCollapse, QWidget* parent);
// The bar under the page (the follow bar only for an index or a plate);
// null when there is none to place.
[[nodiscard]] QWidget* bottomBar(DynamicTabAssetDetail& page, QWidget* parent);
void updateBottomBar(QWidget* bar, DynamicTabAssetDetail& page);

// A horizontal line of the divider colour.
[[nodiscard]] QWidget* divider(qreal thickness, int indent = 0);

}  // namespace AssetDetailPageParts

}  // namespace qorvi::module::quotes
