// The painted lists of an order book and what stands around them: a list
// made bare (no frame, no fill, no scroll bars of its own), the host that
// keeps a stacked side against the bid-share bar (free room above the asks,
// below the bids), and the row identities that key the lists' flashes by
// symbol, list and level so another security never flashes, and the look of
// those flashes. Both books
// build their lists so.
#pragma once

#include "app/module/utils/handicap/handicap_direction.h"
#include "clock/clock.h"

#include <QString>
#include <vector>

class QWidget;

namespace qorvi::theme {
class AppTheme;
}

namespace qorvi::table {
class GridModel;
class GridView;
struct FlashLook;
}  // namespace qorvi::table

namespace qorvi::module::handicap {

[[nodiscard]] table::GridView* makeLevelList(const table::GridModel* rows, clock::Clock& clock);

// A changed volume or count: a boxed ripple in the bid colour when it grew,
// the ask colour when it shrank (the user's rise/fall swap applied).
[[nodiscard]] table::FlashLook levelFlashLook(const theme::AppTheme& theme);

// `frame` in a host of its own, pushed towards the bar.
[[nodiscard]] QWidget* stackedSideHost(QWidget* frame, HandicapDirection side);

// The identities of one list's rows, made once per symbol and row count.
class LevelRowIds final {
public:
  // `list`: one letter per list ("p" pairs, "s" asks, "b" bids); with
  // `bottomUp` row 0 shows the last level.
  LevelRowIds(QChar list, bool bottomUp) : _list(list), _bottomUp(bottomUp) {}
  [[nodiscard]] QString at(const QString& symbol, int row, int rows) const;

private:
  QChar _list;
  bool _bottomUp;
  mutable QString _symbol;
  mutable std::vector<QString> _ids;
};

}  // namespace qorvi::module::handicap
