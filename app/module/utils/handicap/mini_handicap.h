// The compact order book beside the full-screen chart: the asks above the
// bid-share bar (the farthest shown level on top, the best next to the bar),
// the bids below it (best first), as many levels a side as the user's quote
// right allows (five when it gives none). Each side is at least 110 px high on
// a faint tint; rows are painted (MiniHandicapItem), never widgets.
//
// The book starts as the cached one, then follows pushes of the security's
// book and the answer of one fetch; a fetch answer is dropped when a push
// came after it was asked for (the push is newer). 100 ms after an applied
// answer the list centres on the best levels, while it is still shown. The
// order-book subscription belongs to the view and ends with it.
#pragma once

#include "app/core/profile/app_profile.h"
#include "app/module/utils/handicap/hadicap_level_header.h"
#include "app/quote/models/order_model.h"
#include "app/widgets/quote/raw_subscribe.h"
#include "clock/clock.h"
#include "clock/timer.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QPainter;


namespace qorvi::module::handicap {

// One level row: a grey badge with the level number, then the level's price
// (tinted against the previous close), volume and, in Hong Kong, order count,
// or the cell's placeholders when the book has no such level.
struct MiniHandicapItem {
  const quote::OrderListElement* level = nullptr;
  QString symbol;
  int index = 0;  // 0 for the best level

  void paint(QPainter& painter, const QRectF& row, const QWidget* context) const;
  // The badge's box in a row.
  [[nodiscard]] QRectF badgeRect(const QRectF& row, const QWidget* context) const;
};

class MiniHandicap final : public QWidget {
  Q_OBJECT

public:
  struct Config {
    QString symbol;
    // The depth of the symbol's quote right; the permission manager's when unset.
    std::function<std::optional<profile::Level>(const QString&)> levelOf;
  };

  explicit MiniHandicap(Config config, QWidget* parent = nullptr, clock::Clock& clock = clock::defaultClock());
  ~MiniHandicap() override;

  // Levels a side: one 1, five 5, ten 10, fourty 40; five when none is known.
  [[nodiscard]] static int levelCount(std::optional<profile::Level> level);
  [[nodiscard]] int levelCount() const;
  // The bid share of the best levels; 0.5 without both best levels or when
  // not a number.
  [[nodiscard]] static double rate(const quote::OrderModel& book);

  // Fetches the book; true when the fetch succeeded (its answer may still be
  // dropped when a push came first).
  QCoro::Task<bool> reloadData();
  // A pushed book of this security.
  void applyPush(const quote::OrderModel& book);

  [[nodiscard]] const quote::OrderModel& book() const { return _book; }
  [[nodiscard]] const QString& symbol() const { return _config.symbol; }
  // The row of the ask at `level` counted from the top of the ask block.
  [[nodiscard]] const quote::OrderListElement* askAtRow(int row) const;
  [[nodiscard]] const quote::OrderListElement* bidAtRow(int row) const;
  [[nodiscard]] QScrollArea* scrollArea() const { return _scroll; }
  [[nodiscard]] HadicapLevelHeader* header() const { return _header; }
  [[nodiscard]] ui::RawSubscribe* subscription() const { return _subscribe; }
  [[nodiscard]] int requestsSent() const { return _requests; }
  [[nodiscard]] int centrings() const { return _centrings; }
  // The middle of the list's scroll range.
  [[nodiscard]] int centreOffset() const;

Q_SIGNALS:
  void bookChanged();

private:
  class Body;
  void applyBook(quote::OrderModel book);
  void scheduleCentring();

  Config _config;
  clock::Clock& _clock;
  quote::OrderModel _book;
  QPointer<QScrollArea> _scroll;
  QPointer<Body> _body;
  QPointer<HadicapLevelHeader> _header;
  QPointer<ui::RawSubscribe> _subscribe;
  std::vector<clock::Timer> _centringTimers;
  std::uint64_t _pushes = 0;
  int _requests = 0;
  int _centrings = 0;
};

}  // namespace qorvi::module::handicap
