#include "app/module/custom/card/kline/kline_cc_view_model.h"

#include "app/core/utils/symbol_utils.h"
#include "app/module/custom/base/security_change.h"
#include "app/module/custom/card/card_info_support.h"
#include "app/module/utils/base/trade_helper.h"
#include "app/module/utils/kline/kline.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/module/utils/watchlist/utils/watchlist_procedures.h"
#include "app/providers/permission/permission_manager.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "async/spawn.h"
#include "async/when_all.h"

namespace qorvi::module::custom {

namespace {

const QString kUnnamedSecurity = QStringLiteral("--");

QCoro::Task<void> reloadKlineChart(QPointer<qorvi::module::kline::KLine> chart) {
  if (!chart || !chart->state()) co_return;
  QCoro::Task<bool> loading = chart->state()->loadData();
  (void)co_await std::move(loading);
}

}  // namespace

KLineCCViewModel::KLineCCViewModel(ccview::CCCardConfig config, QuoteFetcher fetchQuote)
    : BaseCardViewModel(std::move(config)), _fetchQuote(std::move(fetchQuote)) {
  if (!_fetchQuote) {
    _fetchQuote = [this](QStringList symbols) { return quote::QuoteFetchHandler::getStockQuoteList(std::move(symbols), targetType()); };
  }
  KlineCardData& d = data();
  if (d.symbol.isEmpty()) d.symbol = defaultCardSymbol();
  if (!d.settings) d.settings = std::make_shared<const profile::KLineSettingModel>();
  _settings = std::make_shared<streams::ReplayLatestSubject<profile::KLineSettingModel>>(*d.settings);
  // The chart writes every choice back; an equal record is no change.
  _settings->setDistinct(true);
  _chartKey = 1;
  _quoteModel = quote::CacheManager::shared().getQuoteModel(d.symbol);
  async::spawn(resetQuote());
}

KLineCCViewModel::~KLineCCViewModel() = default;

core::AssetTargetType KLineCCViewModel::targetType() const {
  if (_targetType) return *_targetType;
  return trade_helper::getAssetTargetType(symbol(), _quoteModel.get());
}

core::MarketType KLineCCViewModel::marketType() const { return core::SymbolUtils::market(symbol()); }

std::optional<qorvi::kline::ValueInfo> KLineCCViewModel::dateInfo() const {
  const std::optional<CrossLineValues> values = _crossLine.valueOrNull();
  if (!values || values->empty()) return std::nullopt;
  return values->back();
}

KLineCCViewModel::CrossLineValues KLineCCViewModel::crossLineInfoNoDate() const {
  CrossLineValues values = _crossLine.valueOrNull().value_or(CrossLineValues{});
  if (!values.empty()) values.pop_back();
  return values;
}

void KLineCCViewModel::updateCrossLineInfo(CrossLineValues values) { _crossLine.add(std::move(values)); }

bool KLineCCViewModel::isFollow() const { return watchlist::WatchlistManager::shared().containAsset(symbol()); }

QCoro::Task<void> KLineCCViewModel::triggerWatchStatus(QWidget* context) {
  const QPointer<KLineCCViewModel> self(this);
  // The symbol of this moment, whatever the header still shows.
  const QStringList ids{symbol()};
  if (isFollow()) {
    QCoro::Task<bool> removing = watchlist::WatchListProcedureExtension::removeWatchlist(context, ids);
    (void)co_await std::move(removing);
  } else {
    QCoro::Task<bool> adding = watchlist::WatchListProcedureExtension::addWatchlist(context, ids);
    (void)co_await std::move(adding);
  }
  if (self) self->notifyListeners();
}

QCoro::Task<void> KLineCCViewModel::resetQuote() { return resetQuoteOf(symbol()); }

QCoro::Task<void> KLineCCViewModel::resetQuoteOf(QString asked) {
  const QPointer<KLineCCViewModel> self(this);
  const async::Generation::Ticket ticket = _quotes.next();
  QCoro::Task<std::vector<quote::QuoteModelPtr>> fetching = _fetchQuote(QStringList{asked});
  const std::vector<quote::QuoteModelPtr> answer = co_await std::move(fetching);
  // The card moved on (or went) while the answer travelled.
  if (!self || !ticket.isCurrent() || isDisposedCard() || symbol() != asked) co_return;
  if (!answer.empty() && answer.front()) _quoteModel = answer.front();
  updateConfigSymbol(asked, quotes::QuoteModelExt::getDisplayName(*_quoteModel, nullptr, false));
  notifyListeners();
}

void KLineCCViewModel::updateConfigSymbol(const QString& symbol, const std::optional<QString>& name) {
  KlineCardData& d = data();
  d.name = name && !name->isEmpty() ? *name : kUnnamedSecurity;
  d.symbol = symbol;
  pushConfig(false);
}

bool KLineCCViewModel::updateAssetId(const QString& symbol, std::optional<core::AssetTargetType> targetType) {
  if (symbol == data().symbol) return false;
  _targetType = targetType;
  setAssetId(symbol);
  notifyListeners();
  updateConfigSymbol(symbol);
  return true;
}

void KLineCCViewModel::setAssetId(const QString& symbol) {
  data().symbol = symbol;
  ++_chartKey;
  // Answers for the symbol shown before are void from here on.
  _quotes.invalidate();
  _quoteModel = quote::CacheManager::shared().getQuoteModel(symbol);
  // The cached quote shows now; the fetch waits for the frame that shows it.
  // A security left before its frame is still asked (its answer is dropped).
  async::spawn([](QPointer<KLineCCViewModel> self, QString asked) -> QCoro::Task<void> {
    co_await afterChangeFrame();
    if (!self) co_return;
    co_await self->resetQuoteOf(asked);
  }(QPointer<KLineCCViewModel>(this), symbol));
}

QCoro::Task<void> KLineCCViewModel::refresh() {
  const QPointer<KLineCCViewModel> self(this);
  providers::PermissionManager& permissions = providers::PermissionManager::shared();
  QCoro::Task<bool> fetching = permissions.fetchPermission();
  (void)co_await std::move(fetching);
  if (!self) co_return;
  async::spawn(permissions.statisticBMP(marketType()));
  std::vector<QCoro::Task<void>> work;
  work.push_back(resetQuote());
  // Between a symbol change and the chart's next build there is no chart
  // for the new key: the quote alone is reloaded.
  if (qorvi::module::kline::KLine* chart = chartForKey()) work.push_back(reloadKlineChart(chart));
  co_await async::whenAll(std::move(work));
}

void KLineCCViewModel::onConfigChanged(ccview::CCCardConfig config) {
  BaseCardViewModel::onConfigChanged(std::move(config));
  KlineCardData& d = data();
  if (!d.settings) d.settings = std::make_shared<const profile::KLineSettingModel>();
  if (!_settings->isClosed()) _settings->add(*d.settings);
}

void KLineCCViewModel::dispose() {
  _quotes.invalidate();
  _settings->close();
  _crossLine.close();
  BaseCardViewModel::dispose();
}

void KLineCCViewModel::attachChart(int key, qorvi::module::kline::KLine* chart) {
  _chart = chart;
  _chartBuiltKey = key;
}

qorvi::module::kline::KLine* KLineCCViewModel::chartForKey() const {
  return _chart && _chartBuiltKey == _chartKey ? static_cast<qorvi::module::kline::KLine*>(_chart.data()) : nullptr;
}

bool KLineCCViewModel::storeSettings(const profile::KLineSettingModel& settings) {
  KlineCardData& d = data();
  if (d.settings && *d.settings == settings) return false;
  d.settings = std::make_shared<const profile::KLineSettingModel>(settings);
  return true;
}

}  // namespace qorvi::module::custom
