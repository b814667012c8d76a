// The grey-market order book: the best levels of a stock in the grey market
// as its owner hands them over (GreyBook::of a provider's quote), prices
// tinted against the offer price. Two arrangements, both painted lists
// (table::GridView: rows are cells, never widgets):
//   - horizontalGrey: the title row "买盘" | "卖盘", the bid-share bar and
//     exactly five LevelPair rows of 24 over the rise/fall backing, on the
//     panel background (the grey detail page, the trade tab's grey book);
//   - verticalGrey: ten LevelSingle asks of 23 bottom-up (level 1 next to the
//     bar) on the fall colour at 4 %, the compact bar, ten bids on the rise
//     colour at 4 %, each list at least 173 high (the order panel's book).
// Levels the owner does not give are empty ("--"), so rows 6 to 10 of the
// stacked lists stay empty for a grey quote. A new book from the owner
// updates only the rows whose entries changed; a volume or count that moves
// from one value to another flashes for a second. A click on a half lights
// it (accent colour on the buy side, sell highlight on the sell side) and
// reports that side's entry, an empty one for a missing level.
//
// While shown the book holds a grey-market subscription of its symbol so the
// provider's quote keeps flowing, and registers itself with the nearest
// capture controller under 3000.
#pragma once

#include "app/core/enums/component_enums.h"
#include "app/module/utils/handicap/grey/level_pair.h"
#include "app/module/utils/handicap/grey/level_single.h"
#include "app/module/utils/handicap/hadicap_level_header.h"
#include "app/module/utils/handicap/handicap_direction.h"
#include "app/quote/models/order_model.h"
#include "app/widgets/capture/capture_controller.h"
#include "app/widgets/table/grid_view.h"
#include "clock/clock.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace qorvi::quote {
class GreyMarketQuoteProvider;
class QuoteSubscription;
}  // namespace qorvi::quote

namespace qorvi::module::handicap {
class LevelPress;
}

namespace qorvi::module::handicap::grey {

class Handicap final : public QWidget {
  Q_OBJECT

public:
  using LevelTap = std::function<void(const quote::OrderListElement&)>;
  static constexpr int kCaptureIndex = 3000;

  struct Config {
    QString symbol;
    // The offer price; 0 when the quote has none.
    double referencePrice = 0;
    // 5 from every owner; nothing is drawn from it.
    int levelCount = 5;
    // Best first.
    std::vector<quote::OrderListElement> asks;
    std::vector<quote::OrderListElement> bids;
    LevelTap onLevelTap;
    core::HandicapType layout = core::HandicapType::horizontalGrey;
  };

  // `provider`: whose quote the book keeps subscribed (the engine's when null).
  explicit Handicap(Config config, QWidget* parent = nullptr, quote::GreyMarketQuoteProvider* provider = nullptr,
                    clock::Clock& clock = clock::defaultClock());
  ~Handicap() override;

  // The owner's rebuild with a new book (or symbol, or arrangement).
  void setConfig(Config config);
  [[nodiscard]] const Config& config() const { return _config; }

  // The first bid's volume over the first bid's and ask's together (a missing
  // volume counts 0); 0.5 when either list is empty, the sum is 0 or the
  // share is not a number.
  [[nodiscard]] static double bidShare(const std::vector<quote::OrderListElement>& asks,
                                       const std::vector<quote::OrderListElement>& bids);
  [[nodiscard]] bool isHorizontal() const { return _config.layout != core::HandicapType::verticalGrey; }
  // Rows per list: 5 side by side, 10 a side stacked.
  [[nodiscard]] int rowsPerList() const { return isHorizontal() ? 5 : 10; }
  // The entry of a side at a level; empty past the given ones.
  [[nodiscard]] quote::OrderListElement entry(HandicapDirection side, int level) const;
  [[nodiscard]] LevelPair pair(int level) const;
  [[nodiscard]] LevelSingle single(HandicapDirection side, int level) const;
  // Reports a level's entry as a click on it would.
  void tapLevel(HandicapDirection side, int level);

  // Parts, for hosts, tests and benchmarks.
  [[nodiscard]] table::GridView* pairList() const { return _pairList; }
  [[nodiscard]] table::GridView* askList() const { return _askList; }
  [[nodiscard]] table::GridView* bidList() const { return _bidList; }
  [[nodiscard]] HadicapLevelHeader* header() const { return _header; }
  [[nodiscard]] ui::CaptureDetector* capture() const { return _capture; }
  [[nodiscard]] bool subscribed() const { return _subscription != nullptr; }
  [[nodiscard]] const LevelPress& press() const { return *_press; }
  // Rows handed to updateRow so far.
  [[nodiscard]] std::uint64_t rowUpdates() const { return _rowUpdates; }
  // The list and row that show a side's level (the stacked asks are bottom-up).
  [[nodiscard]] int rowOf(HandicapDirection side, int level, table::GridView** view) const;

protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  class Rows;
  class Body;

  void build();
  void subscribe();
  void unsubscribe();
  void updateCapture();
  void relayoutColumns();
  void fitLists();
  void scrollAsksToEnd();
  void noteAll();
  void noteLevel(HandicapDirection side, int level);
  void onPressed(table::GridView* view, const table::GridHit& hit);
  void onTapped(table::GridView* view, const table::GridHit& hit);
  [[nodiscard]] std::optional<std::pair<HandicapDirection, int>> levelAt(const table::GridView* view,
                                                                         const table::GridHit& hit) const;

  Config _config;
  quote::GreyMarketQuoteProvider* _provider;
  clock::Clock& _clock;
  std::shared_ptr<quote::QuoteSubscription> _subscription;
  std::unique_ptr<LevelPress> _press;
  std::unique_ptr<Rows> _pairRows, _askRows, _bidRows;
  QPointer<ui::CaptureDetector> _capture;
  QPointer<Body> _body;
  QPointer<table::GridView> _pairList, _askList, _bidList;
  QPointer<HadicapLevelHeader> _header;
  // The stacked lists' scroll frames, sized to the room.
  QList<QPointer<QWidget>> _bars;
  std::uint64_t _rowUpdates = 0;
};

}  // namespace qorvi::module::handicap::grey
