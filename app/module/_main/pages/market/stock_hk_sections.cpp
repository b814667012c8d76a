#include "app/module/_main/pages/market/stock_hk_sections.h"

#include "app/module/_main/pages/market/custom_rank_list_tab.h"
#include "app/module/_main/pages/market/hot_stock_ranking_tabs.h"
#include "app/module/_main/pages/market/hk_card_frame.h"
#include "app/module/_main/pages/market/hk_rank_cards.h"
#include "app/module/_main/pages/market/market_routes.h"
#include "app/module/_main/pages/market/stock_hk.h"
#include "app/module/_main/pages/market/stock_hk_model.h"
#include "app/module/_main/pages/market/entries_block.h"
#include "app/module/utils/market/hsg/widget/market_overview.h"
#include "app/module/utils/market/observer_collection.h"
#include "app/module/utils/market/stock_index_slides.h"
#include "app/module/utils/base/trade_helper.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/data/quote_enums.h"
#include "app_theme/app_theme.h"
#include "app_theme/market_page_style.h"
#include "state/watch.h"

#include <QVBoxLayout>

namespace qorvi::module::main2::market {

namespace {

const theme::HkTabStyle& tabStyle() {
  static const theme::HkTabStyle s;
  return s;
}

}  // namespace

StockHKSections::StockHKSections(StockHK& page) : QWidget(&page), _page(page) {
  setObjectName(QStringLiteral("stockHKSections"));
  const theme::HkTabStyle& s = tabStyle();
  _column = new QVBoxLayout(this);
  _column->setContentsMargins(0, 0, 0, 0);
  _column->setSpacing(0);
  // Built as a child of the page's scroll area: the page's providers are
  // found through the page itself until the area adopts this widget.
  _indexSlides = new module::market::StockIndexSlides(state::maybeRead<module::market::ObserverCollection>(&page), StockHK::kIndexSymbols,
                                              module::market::StockIndexSlidesType::index, &page.indexController(), this);
  _column->addWidget(_indexSlides);
  _column->addSpacing(s.sectionGap);
  buildOverview();
  buildEntries();
  buildCards();
  _column->addSpacing(s.sectionGap);
  _column->addStretch(1);
}

QVariantMap StockHKSections::hotListArguments(const QString& hotTab, const QString& title) {
  const quote::StockSortField field = quote::StockSortFieldExtend::sortFieldByTabId(hotTab);
  return {{QStringLiteral("initialSortField"), quote::StockSortFieldExtend::value(field)},
          {QStringLiteral("initialSortType"), hotTab == QLatin1String("fallRate") ? 0 : 1},
          {QStringLiteral("title"), title}};
}

void StockHKSections::buildOverview() {
  auto* box = new QWidget(this);
  box->setFixedHeight(tabStyle().overviewHeight);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  _overview = new module::market::hsg::MarketOverview(std::nullopt, false, suspendFootnote(), box);
  layout->addWidget(_overview);
  _column->addWidget(box);
  state::select<StockHKModel>(
      this,
      [](StockHKModel& m) { return std::make_pair(m.store().marketStatistics.value(), m.store().suspendCount.value()); },
      [this](const auto& value) {
        _overview->setStatistics(value.first);
        _overview->setFooter(suspendFootnote());
      });
}

QString StockHKSections::suspendFootnote() const {
  const std::optional<int> count = _page.model().store().suspendCount.value();
  return l10n::L10n::of(this).marketTab_trading_suspend_hk(count ? QString::number(*count) : QStringLiteral("--"));
}

void StockHKSections::buildEntries() {
  const auto counts = [](StockHKModel& m) {
    return EntriesBlock::Counts{m.store().subscribableIpoCount.value(), m.store().toBeListedIpoCount.value(),
                                m.store().listedTodayIpoCount.value()};
  };
  _entries = new EntriesBlock(counts(_page.model()), nullptr, this);
  _column->addWidget(_entries);
  state::select<StockHKModel>(this, counts, [this](const EntriesBlock::Counts& value) { _entries->setCounts(value); });
}

void StockHKSections::buildCards() {
  const l10n::L10n texts = l10n::L10n::of(this);
  _hotCard = new HkCardFrame(texts.marketTab_CellHeaderHotTopList(), [this] { openHotList(); }, this);
  _mainCard = new HkCardFrame(texts.marketTab_CellHeaderMainList(), [this] { openMainList(); }, this);
  _ahCard = new HkCardFrame(texts.marketTab_CellHeaderAHList(), [] { openAhPremium(); }, this);
  _newCard = new HkCardFrame(texts.marketTab_CellHeaderNewList(), [] { openNewListings(); }, this);
  for (HkCardFrame* card : {_hotCard, _mainCard, _ahCard, _newCard}) _column->addWidget(card);

  // The hot card: the configured hot tabs, rebuilt when the list changes.
  auto* hot = new HotStockRankingTabs(_page.model(), _hotCard);
  _hotTabs = hot->tabBar();
  _hotCard->addContent(hot);

  _mainList = addRankList(_mainCard, mainBoardColumns(), std::nullopt, [this] { openMainList(); });
  _ahList = addRankList(_ahCard, ahColumns(), std::nullopt, [] { openAhPremium(); });
  _newList = addRankList(_newCard, newStockColumns(), tabStyle().newListingHeaderPadding, [] { openNewListings(); });
  using Main = std::pair<HotStockList, bool>;
  state::select<StockHKModel>(
      this, [](StockHKModel& m) { return Main(m.store().mainRankList.value(), m.store().mainRankLoading.value()); },
      [this](const Main& v) { showRows(_mainList, v.first, v.second, mainBoardRankSpec()); });
  using Ah = std::pair<std::vector<AhStock>, bool>;
  state::select<StockHKModel>(
      this, [](StockHKModel& m) { return Ah(m.store().ahRankList.value(), m.store().ahRankLoading.value()); },
      [this](const Ah& v) { showRows(_ahList, v.first, v.second, ahRankSpec()); });
  using New = std::pair<std::vector<NewStock>, bool>;
  state::select<StockHKModel>(
      this, [](StockHKModel& m) { return New(m.store().newStockList.value(), m.store().newStockLoading.value()); },
      [this](const New& v) { showRows(_newList, v.first, v.second, newStockRankSpec()); });
  const StockHKStates& states = _page.model().store();
  showRows(_mainList, states.mainRankList.value(), states.mainRankLoading.value(), mainBoardRankSpec());
  showRows(_ahList, states.ahRankList.value(), states.ahRankLoading.value(), ahRankSpec());
  showRows(_newList, states.newStockList.value(), states.newStockLoading.value(), newStockRankSpec());
}

RankListView* StockHKSections::addRankList(HkCardFrame* card, std::vector<ListHeaderColumn> columns,
                                           std::optional<qreal> headerPadding, std::function<void()> onMore) {
  card->addContent(new ListHeader(std::move(columns), headerPadding));
  auto* list = new RankListView(card);
  list->setExpandRows(false);
  list->setOnMoreTap(std::move(onMore));
  list->setOnRowTap([](const QString& symbol, const QStringList& assetList) { openRow(symbol, assetList); });
  card->addContent(list);
  return list;
}

template <class T>
void StockHKSections::showRows(RankListView* list, const std::vector<T>& rows, bool loading,
                               std::shared_ptr<const RankListSpec<T>> spec) {
  list->setLoading(loading);
  list->setData(rows, std::move(spec));
}

void StockHKSections::openRow(const QString& symbol, const QStringList& assetList) {
  MarketRoutes::push(MarketRoutes::kAssetDetail,
                     {{QStringLiteral("assetId"), symbol},
                      {QStringLiteral("marketType"), QVariant::fromValue(quote::MarketType::hk)},
                      {QStringLiteral("assetList"), assetList},
                      {QStringLiteral("targetType"), QVariant::fromValue(trade_helper::getAssetTargetType(symbol))}});
}

void StockHKSections::openHotList() const {
  MarketRoutes::push(MarketRoutes::kAllHkStock,
                     hotListArguments(_page.model().store().currentHotTab.value(), l10n::L10n::of(this).marketTab_CellHeaderHotTopList()));
}

void StockHKSections::openMainList() const {
  MarketRoutes::push(MarketRoutes::kAllHkStock,
                     {{QStringLiteral("initialMarketType"), QStringLiteral("MAIN")},
                      {QStringLiteral("title"), l10n::L10n::of(this).marketTab_CellHeaderMainList()}});
}

void StockHKSections::openAhPremium() { MarketRoutes::push(MarketRoutes::kAhPremium); }

void StockHKSections::openNewListings() {
  MarketRoutes::invoke(MarketRoutes::kIpoCenter, {{QStringLiteral("tabIndex"), 3}});
}

}  // namespace qorvi::module::main2::market
