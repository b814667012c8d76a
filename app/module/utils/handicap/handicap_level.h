// The order book of one security: per level the price, the volume and, in
// Hong Kong, the order count, with the bid-share bar. One painted list per
// arrangement (table::GridView: rows are cells, never widgets):
//   - side by side (horizontalStock, horizontalCustom): the bar above exactly
//     depth-count rows of bid | level badge | ask over the rise/fall backing;
//   - stacked (every other layout): the asks bottom-up (level 1 next to the
//     bar), the compact bar, the bids top-down; 10 rows a side, 40 for
//     `fourty`, each list scrolling on its own.
// A new book, pushed or fetched, is compared level by level: only rows whose
// entry changed are updated, and volumes and counts flash through the list's
// flashes, keyed by symbol, side and level so another security never flashes.
// A fetch answer is dropped when a push arrived after it was asked for, so a
// slow answer never puts an older book over a newer one. Without real-time
// rights the lists stay empty under the upgrade guide and the bar shows a new
// random share every 400 ms.
#pragma once

#include "app/core/base/loadable_mixin.h"
#include "app/core/enums/component_enums.h"
#include "app/core/profile/app_profile.h"
#include "app/module/utils/handicap/hadicap_level_header.h"
#include "app/module/utils/handicap/handicap_direction.h"
#include "app/module/utils/handicap/handicap_permission_guide.h"
#include "app/quote/models/order_model.h"
#include "clock/clock.h"
#include "clock/timer.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QRectF>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <random>

#include "app/widgets/quote/batch_asset_subscribe.h"
#include "app/widgets/refresh/refresh_container.h"
#include "app/widgets/table/grid_view.h"
#include "hot_keys/hot_key_widget.h"

namespace qorvi::frame {
class Ticker;
}

namespace qorvi::module::handicap {

class LevelPress;

// The hot keys that fill the first bid or ask price.
inline const QString kFirstBuyHotKey = QStringLiteral("tradeFillFirstBuyPrice");
inline const QString kFirstSellHotKey = QStringLiteral("tradeFillFirstSellPrice");
// The refresh group the book's reload joins.
inline const QString kHandicapLevelRefreshGroup = QStringLiteral("handicapLevelRefreshGroup");

class HandicapLevel final : public QWidget, public base::LoadableMixin {
  Q_OBJECT

public:
  using LevelTap = std::function<void(const quote::OrderListElement&)>;

  struct Config {
    QString symbol;
    core::HandicapType layout = core::HandicapType::horizontalStock;
    profile::Level depth = profile::Level::ten;
    bool realTime = false;
    LevelTap onLevelTap;
  };

  explicit HandicapLevel(Config config, QWidget* parent = nullptr, clock::Clock& clock = clock::defaultClock());
  ~HandicapLevel() override;

  // A new symbol reloads (the current book stays until the answer); depth,
  // layout and the real-time flag only redraw.
  void setConfig(Config config);
  [[nodiscard]] const Config& config() const { return _config; }

  // Fetches the book; true when the fetch succeeded (its answer may still be
  // dropped when a push came first).
  QCoro::Task<bool> loadData() override;
  // A pushed book of this symbol.
  void applyPush(const quote::OrderModel& book);

  [[nodiscard]] const quote::OrderModel& book() const { return _book; }
  [[nodiscard]] bool isHorizontal() const;
  // Rows per list: the depth's count side by side, else 10 or 40.
  [[nodiscard]] int rowsPerList() const;
  // The bar's share now: the bid share with real-time rights, else the guide's.
  [[nodiscard]] double ratio() const;
  [[nodiscard]] static double rate(const quote::OrderModel& book);
  // The shown entry of a side at a level; null past the shown ones.
  [[nodiscard]] const quote::OrderListElement* entry(HandicapDirection side, int level) const;
  // Whether a first-level hot key acts now.
  [[nodiscard]] bool isHotKeyEnable() const;

  // Parts, for hosts and tests.
  [[nodiscard]] table::GridView* pairList() const { return _pairList; }
  [[nodiscard]] table::GridView* askList() const { return _askList; }
  [[nodiscard]] table::GridView* bidList() const { return _bidList; }
  [[nodiscard]] HadicapLevelHeader* header() const { return _header; }
  [[nodiscard]] ui::BatchAssetSubscribe* subscription() const { return _subscribe; }
  [[nodiscard]] ui::RefreshContainer* refreshContainer() const { return _refresh; }
  [[nodiscard]] QList<HandicapPermissionGuide*> guides() const;
  [[nodiscard]] bool guideTimerRunning() const { return _guideTimer.active(); }
  // Rows handed to updateRow so far (every list), and books applied.
  [[nodiscard]] std::uint64_t rowUpdates() const { return _rowUpdates; }
  [[nodiscard]] std::uint64_t booksApplied() const { return _booksApplied; }
  [[nodiscard]] std::uint64_t pushesApplied() const { return _pushes; }
  // The separate-borders flag of one position (tests).
  [[nodiscard]] bool separateBorders(HandicapDirection side, int level) const;
  // The press highlight now (tests).
  [[nodiscard]] const LevelPress& press() const { return *_press; }
  // Runs the tap of a level as a press on its price would.
  void tapLevel(HandicapDirection side, int level);

Q_SIGNALS:
  void bookChanged();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  class Rows;
  friend class Rows;

  void build();
  void applyBook(quote::OrderModel book, bool flash = true);
  // The flash looks of the theme in force, made once per book.
  struct FlashLooks {
    table::FlashLook volumeJoined, volumeSeparate, countJoined, countSeparate;
  };
  [[nodiscard]] FlashLooks flashLooks() const;
  void noteRow(table::GridView* view, int row, HandicapDirection side, int level, bool changed, bool flash,
               const FlashLooks& looks);
  void updateRatio();
  void startGuideTimer();
  void subscribeParams();
  void onHotKey(HandicapDirection side);
  [[nodiscard]] int rowOf(HandicapDirection side, int level, table::GridView** view) const;
  void relayoutColumns();
  // The asks stay laid out from the best level outward.
  void anchorAsks();
  void onTapped(table::GridView* view, int row, int column);
  void onPressed(table::GridView* view, const table::GridHit& hit);

  Config _config;
  clock::Clock& _clock;
  quote::OrderModel _book;
  bool _hongKong = false;
  int _priceDigits = 3;
  // Separate-borders flags by side and level (40 at most).
  std::array<std::array<bool, 40>, 2> _separate{};

  double _guideRatio = 0.5;
  std::mt19937 _random{std::random_device{}()};
  clock::Timer _guideTimer;
  bool _guideStarted = false;

  // The lists hold every shown value as noted (a flash baseline): an
  // unchanged level needs no note.
  bool _valuesNoted = false;
  std::uint64_t _pushes = 0;
  std::uint64_t _rowUpdates = 0;
  std::uint64_t _booksApplied = 0;
  // Bumped by every symbol change: an answer for an older symbol is dropped.
  std::uint64_t _generation = 0;

  std::unique_ptr<Rows> _pairRows, _askRows, _bidRows;
  QPointer<QWidget> _content;
  QPointer<ui::RefreshContainer> _refresh;
  QPointer<ui::BatchAssetSubscribe> _subscribe;
  QPointer<table::GridView> _pairList, _askList, _bidList;
  // How far the asks are scrolled up from their end (level 1, beside the
  // bar): kept through every change of the list's height or rows.
  int _askScrolledFromEnd = 0;
  QPointer<HadicapLevelHeader> _header;
  QList<QPointer<HandicapPermissionGuide>> _guides;
  std::unique_ptr<LevelPress> _press;
};

}  // namespace qorvi::module::handicap
