// The index carousel at the top of each market tab: a fixed list of
// securities as cards, three to a page of a card carousel, and under it a
// second carousel with one mini intraday chart per security. Selecting a card
// shows its chart; tapping the selected card again hides the charts, and any
// card shows them again. The two carousels follow each other's swipes (a card
// page k shows chart 3k; a chart of another page turns the cards), never
// their owner's moves.
//
// The cards follow quote pushes (index quotes for indexes, snapshots for
// ETFs) through the page's observer collection, so they are live only while
// the page subscribes. The page drives the reload and the charts' own
// subscriptions through an IndexSlidesController.
#pragma once

#include "app/module/utils/market/index_card.h"
#include "app/quote/socket/socket_observer.h"
#include "app_theme/index_slides_style.h"
#include "clock/timer.h"
#include "utils/enum_support.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <vector>

namespace qorvi::kline {
class KlineChartController;
}

namespace qorvi::ui {
class Carousel;
}

namespace qorvi::module::market {

class IndexCardsPage;
class KLines;
class ObserverCollection;
class PageMarks;
class StockIndexSlides;

QORVI_ENUM(StockIndexSlidesType, index, etf);

// The page's handle on its carousel. Until the carousel is built every call
// does nothing (refreshIndex completes at once); one controller serves one
// carousel.
class IndexSlidesController final {
public:
  // Reloads the quotes of the cards (and the selected chart) and completes
  // when the cards show them.
  QCoro::Task<void> refreshIndex();
  // The charts' own quote subscriptions, in chart order.
  void startKlineSubscribe();
  void stopKlineSubscribe();
  [[nodiscard]] bool isBound() const { return !_slides.isNull(); }

private:
  friend class StockIndexSlides;
  QPointer<StockIndexSlides> _slides;
};

class StockIndexSlides final : public QWidget, public quote::SocketObserver {
  Q_OBJECT

public:
  // `collection` null: the cards register with the market-data service
  // themselves. `controller` may be null.
  StockIndexSlides(ObserverCollection* collection, QStringList symbols, StockIndexSlidesType type,
                   IndexSlidesController* controller, QWidget* parent = nullptr);
  ~StockIndexSlides() override;

  [[nodiscard]] const QStringList& symbols() const { return _symbols; }
  [[nodiscard]] StockIndexSlidesType type() const { return _type; }

  // SocketObserver.
  [[nodiscard]] std::vector<quote::Subscriber> subscribeContent() const override;
  void onQuoteChanged(const quote::Dispatcher& dispatcher) override;
  void onQuoteResetRefresh(quote::MarketType market) override;

  // Reloads the selected chart, fetches the quotes of every card and shows them.
  QCoro::Task<void> initIndexQuote();
  void startKlineSubscribe();
  void stopKlineSubscribe();

  // A tap on the card of entry `index`.
  void tapCard(int index);

  [[nodiscard]] int selectedIndex() const { return _selectedIndex; }
  [[nodiscard]] bool showKline() const { return _showKline; }
  [[nodiscard]] int currentPage() const { return _currentPage; }
  [[nodiscard]] int pageCount() const;
  [[nodiscard]] bool marksShown() const;
  [[nodiscard]] ui::Carousel* cardCarousel() const { return _cardCarousel; }
  [[nodiscard]] ui::Carousel* klineCarousel() const { return _klineCarousel; }
  [[nodiscard]] const std::vector<std::unique_ptr<IndexCard>>& cards() const { return _cards; }
  [[nodiscard]] KLines* klines(int index) const;
  [[nodiscard]] kline::KlineChartController* chartController(int index) const;
  [[nodiscard]] IndexCardsPage* cardPage(int page) const;
  // Card rebuilds so far.
  [[nodiscard]] int rebuilds() const { return _rebuilds; }

  // The values card `index` shows now (name, figures, colours).
  [[nodiscard]] IndexCardValues valuesOf(int index) const;

Q_SIGNALS:
  void rebuilt();

private:
  void build();
  void rebuild();
  void scheduleRebuild();
  void cardPageChanged(int page, bool byUser);
  void klinePageChanged(int page, bool byUser);
  void setShowKline(bool show);
  void followFade();
  [[nodiscard]] qint64 now() const;

  QPointer<ObserverCollection> _collection;
  QStringList _symbols;
  StockIndexSlidesType _type;
  theme::IndexSlidesStyle _style;
  std::vector<std::unique_ptr<kline::KlineChartController>> _klineControllers;
  std::vector<std::unique_ptr<IndexCard>> _cards;
  int _selectedIndex = 0;
  bool _showKline = true;
  int _currentPage = 0;
  int _rebuilds = 0;
  bool _rebuildQueued = false;

  ui::Carousel* _cardCarousel = nullptr;
  PageMarks* _marks = nullptr;
  ui::Carousel* _klineCarousel = nullptr;
  std::vector<QPointer<IndexCardsPage>> _cardPages;
  std::vector<QPointer<KLines>> _klines;
  clock::Timer _fadeTicker;
  // Registered directly (no collection).
  bool _registered = false;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace qorvi::module::market
