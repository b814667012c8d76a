#include "app/module/utils/market/stock_index_slides.h"

#include "app/module/utils/kline_chart/component/chart/kline_chart.h"
#include "app/module/utils/market/index_cards_page.h"
#include "app/module/utils/market/k_lines.h"
#include "app/module/utils/market/observer_collection.h"
#include "app/module/utils/market/page_marks.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app/quote/models/quote_model.h"
#include "app/quote/service/quote_service.h"
#include "app/widgets/carousel/carousel.h"
#include "app_theme/app_theme.h"
#include "async/spawn.h"
#include "clock/clock.h"

#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace qorvi::module::market {

namespace {

double figure(const std::optional<double>& value) {
  return value && std::isfinite(*value) ? *value : 0.0;
}

}  // namespace

// --- IndexSlidesController ---

QCoro::Task<void> IndexSlidesController::refreshIndex() {
  const QPointer<StockIndexSlides> slides = _slides;
  if (!slides) co_return;
  QCoro::Task<void> loading = slides->initIndexQuote();
  co_await std::move(loading);
}

void IndexSlidesController::startKlineSubscribe() {
  if (_slides) _slides->startKlineSubscribe();
}

void IndexSlidesController::stopKlineSubscribe() {
  if (_slides) _slides->stopKlineSubscribe();
}

// --- StockIndexSlides ---

StockIndexSlides::StockIndexSlides(ObserverCollection* collection, QStringList symbols, StockIndexSlidesType type,
                                   IndexSlidesController* controller, QWidget* parent)
    : QWidget(parent), _collection(collection), _symbols(std::move(symbols)), _type(type) {
  setObjectName(QStringLiteral("stockIndexSlides"));
  async::spawn(initIndexQuote());
  for (int i = 0; i < _symbols.size(); ++i) _klineControllers.push_back(std::make_unique<kline::KlineChartController>());
  build();
  // The cards are live only while the page subscribes its observers.
  if (_collection) {
    _collection->addObserver(*this);
  } else {
    quote::QuoteService::addObserver(*this);
    _registered = true;
  }
  if (controller) controller->_slides = this;
  l10n::L10nProvider::shared().listen(this, [this] { scheduleRebuild(); });
  (void)theme::AppTheme::watch(this, [this](theme::AppTheme&) { scheduleRebuild(); });
}

StockIndexSlides::~StockIndexSlides() {
  *_alive = false;
  _fadeTicker.stop();
  if (_collection) {
    _collection->removeObserver(*this);
  } else if (_registered) {
    quote::QuoteService::removeObserver(*this);
  }
}

std::vector<quote::Subscriber> StockIndexSlides::subscribeContent() const {
  quote::Subscriber s;
  s.cmd = _type == StockIndexSlidesType::index ? quote::MessageReqCmd::subscribeIndexQuote
                                               : quote::MessageReqCmd::subscribeSnapshot;
  // Each symbol goes to its own market's socket.
  s.market = quote::MarketType::hk;
  s.type = quote::Sb2Type::stock;
  s.symbols = _symbols;
  return {s};
}

void StockIndexSlides::onQuoteChanged(const quote::Dispatcher& dispatcher) {
  // The cards read the cache, which the service has already updated.
  if (dispatcher.cmd == quote::MessageRespCmd::indexQuote || dispatcher.cmd == quote::MessageRespCmd::snapshot) {
    scheduleRebuild();
  }
}

void StockIndexSlides::onQuoteResetRefresh(quote::MarketType) { async::spawn(initIndexQuote()); }

QCoro::Task<void> StockIndexSlides::initIndexQuote() {
  const QPointer<StockIndexSlides> self(this);
  if (_selectedIndex >= 0 && _selectedIndex < int(_klineControllers.size())) {
    async::spawn(_klineControllers[std::size_t(_selectedIndex)]->refresh());
  }
  const QStringList symbols = _symbols;
  if (_type == StockIndexSlidesType::index) {
    QCoro::Task<quote::QuoteModels> fetching = quote::QuoteFetchHandler::getIndexQuoteModel(symbols);
    (void)co_await std::move(fetching);
  } else {
    QCoro::Task<quote::QuoteModels> fetching =
        quote::QuoteFetchHandler::getStockQuoteList(symbols, core::AssetTargetType::stock);
    (void)co_await std::move(fetching);
  }
  if (!self) co_return;
  self->rebuild();
}

void StockIndexSlides::startKlineSubscribe() {
  for (const auto& c : _klineControllers) c->subscribeQuote();
}

void StockIndexSlides::stopKlineSubscribe() {
  for (const auto& c : _klineControllers) c->unsubscribeQuote();
}

int StockIndexSlides::pageCount() const {
  const int perPage = std::max(1, _style.cardsPerPage);
  return (int(_symbols.size()) + perPage - 1) / perPage;
}

bool StockIndexSlides::marksShown() const { return _marks && !_marks->isHidden(); }

KLines* StockIndexSlides::klines(int index) const {
  return index >= 0 && index < int(_klines.size()) ? _klines[std::size_t(index)].data() : nullptr;
}

kline::KlineChartController* StockIndexSlides::chartController(int index) const {
  return index >= 0 && index < int(_klineControllers.size()) ? _klineControllers[std::size_t(index)].get() : nullptr;
}

IndexCardsPage* StockIndexSlides::cardPage(int page) const {
  return page >= 0 && page < int(_cardPages.size()) ? _cardPages[std::size_t(page)].data() : nullptr;
}

qint64 StockIndexSlides::now() const { return clock::defaultClock().monotonicMs(); }

IndexCardValues StockIndexSlides::valuesOf(int index) const {
  IndexCardValues v;
  if (index < 0 || index >= _symbols.size()) return v;
  const QString& symbol = _symbols[index];
  quote::CacheManager& cache = quote::CacheManager::shared();
  const std::shared_ptr<quote::SnapshotModel> snapshot = cache.getSnapshot(symbol);
  const quote::QuoteModelPtr model = cache.getQuoteModel(symbol);
  v.name = model ? quote::QuoteModelCValue::allocatedName(*model, l10n::L10nHelper::l10n()) : QStringLiteral("--");
  if (v.name == QLatin1String("--") && snapshot && snapshot->name && !snapshot->name->isEmpty()) v.name = *snapshot->name;
  if (snapshot) {
    v.last = figure(snapshot->last);
    v.change = figure(snapshot->change);
    v.changeRate = figure(snapshot->changeRate);
  }
  const theme::CustomColor& palette = theme::AppTheme::of(this).color();
  v.color = palette.raiseFall(v.change);
  v.selected = index == _selectedIndex;
  v.bgColor = v.color;
  v.bgColor.setAlpha(v.selected ? _style.selectedTintAlpha : _style.tintAlpha);
  v.showArrow = _showKline;
  return v;
}

void StockIndexSlides::build() {
  const qint64 t = now();
  qreal cardHeight = 0;
  for (int i = 0; i < _symbols.size(); ++i) {
    _cards.push_back(std::make_unique<IndexCard>(valuesOf(i), t, font(), _style));
    cardHeight = std::max(cardHeight, _cards.back()->cardHeight());
  }

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  _cardCarousel = new ui::Carousel(_style.cardAspectRatio, this);
  _cardCarousel->setObjectName(QStringLiteral("indexCardCarousel"));
  _cardCarousel->setMinimumPageHeight(IndexCardsPage::heightFor(cardHeight, _style));
  std::vector<QWidget*> pages;
  const int perPage = std::max(1, _style.cardsPerPage);
  for (int k = 0; k < pageCount(); ++k) {
    const int first = k * perPage;
    auto* page = new IndexCardsPage(
        first, std::min(perPage, int(_symbols.size()) - first),
        [this]() -> const std::vector<std::unique_ptr<IndexCard>>& { return _cards; }, [this] { return now(); },
        [this](int entry) { tapCard(entry); });
    _cardPages.emplace_back(page);
    pages.push_back(page);
  }
  _cardCarousel->setPages(std::move(pages));
  column->addWidget(_cardCarousel);

  _marks = new PageMarks(this);
  _marks->setPages(pageCount(), _currentPage);
  _marks->setVisible(pageCount() > 1);
  column->addWidget(_marks, 0, Qt::AlignHCenter);

  _klineCarousel = new ui::Carousel(_style.chartAspectRatio, this);
  _klineCarousel->setObjectName(QStringLiteral("indexKlineCarousel"));
  std::vector<QWidget*> charts;
  quote::CacheManager& cache = quote::CacheManager::shared();
  for (int i = 0; i < _symbols.size(); ++i) {
    const std::optional<core::AssetTargetType> target =
        _type == StockIndexSlidesType::etf ? std::optional(core::AssetTargetType::etf) : std::nullopt;
    auto* chart = new KLines(cache.getSnapshot(_symbols[i]), target, _klineControllers[std::size_t(i)].get());
    _klines.emplace_back(chart);
    charts.push_back(chart);
  }
  _klineCarousel->setPages(std::move(charts));
  _klineCarousel->setVisible(_showKline);
  column->addWidget(_klineCarousel);

  connect(_cardCarousel, &ui::Carousel::pageChanged, this, &StockIndexSlides::cardPageChanged);
  connect(_klineCarousel, &ui::Carousel::pageChanged, this, &StockIndexSlides::klinePageChanged);
  followFade();
}

void StockIndexSlides::cardPageChanged(int page, bool byUser) {
  if (_showKline && byUser) _klineCarousel->animateToPage(page * std::max(1, _style.cardsPerPage));
  _currentPage = page;
  rebuild();
}

void StockIndexSlides::klinePageChanged(int page, bool byUser) {
  const int cardPageOf = page / std::max(1, _style.cardsPerPage);
  if (cardPageOf != _currentPage && byUser) _cardCarousel->animateToPage(cardPageOf);
  _selectedIndex = page;
  rebuild();
}

void StockIndexSlides::tapCard(int index) {
  if (index < 0 || index >= _symbols.size()) return;
  if (_showKline && index == _selectedIndex) {
    setShowKline(false);
  } else if (_showKline) {
    // The chart carousel's report selects the card.
    _klineCarousel->animateToPage(index);
  } else {
    setShowKline(true);
    _klineCarousel->animateToPage(index);
  }
}

void StockIndexSlides::setShowKline(bool show) {
  if (show == _showKline) return;
  _showKline = show;
  // Hidden charts keep their state.
  _klineCarousel->setVisible(show);
  rebuild();
}

void StockIndexSlides::scheduleRebuild() {
  if (_rebuildQueued) return;
  _rebuildQueued = true;
  QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
}

void StockIndexSlides::rebuild() {
  _rebuildQueued = false;
  ++_rebuilds;
  const qint64 t = now();
  quote::CacheManager& cache = quote::CacheManager::shared();
  for (int i = 0; i < int(_cards.size()); ++i) {
    _cards[std::size_t(i)]->update(valuesOf(i), t);
    if (KLines* chart = klines(i)) chart->setSnapshot(cache.getSnapshot(_symbols[i]));
  }
  if (_marks) _marks->setPages(pageCount(), _currentPage);
  for (const QPointer<IndexCardsPage>& page : _cardPages) {
    if (page) page->update();
  }
  followFade();
  Q_EMIT rebuilt();
}

void StockIndexSlides::followFade() {
  const qint64 t = now();
  const bool fading = std::any_of(_cards.begin(), _cards.end(), [t](const auto& c) { return c->isFading(t); });
  if (!fading) {
    _fadeTicker.stop();
    return;
  }
  if (_fadeTicker.active()) return;
  std::weak_ptr<bool> alive = _alive;
  _fadeTicker = clock::defaultClock().repeating(std::chrono::milliseconds(16), [this, alive] {
    if (alive.expired() || !*alive.lock()) return;
    for (const QPointer<IndexCardsPage>& page : _cardPages) {
      if (page) page->update();
    }
    const qint64 at = now();
    if (std::none_of(_cards.begin(), _cards.end(), [at](const auto& c) { return c->isFading(at); })) {
      _fadeTicker.stop();
    }
  });
}

}  // namespace qorvi::module::market
