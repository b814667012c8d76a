// The Hong Kong overview: five blocks laid out from the available size (the
// market-index block's width and the top row's height come from the shared
// overview layout), never narrower than 1292 — a narrower window scrolls
// sideways, with a scroll bar while the pointer is over the page — above the
// quote-level notice for Hong Kong.
//
//   | market index            | IPO centre       |
//   |                         | market overview  |
//   | rank block              | industry/concept |
#pragma once

#include <QRect>
#include <QWidget>

class QScrollArea;
class QScrollBar;

namespace qorvi::module::quotes {
class BasicMarketPriceNotice;
}

namespace qorvi::module::main {

class HKOverviewViewModel;
class OverviewScrollFrame;

// Where the five blocks go on a board of the given size.
struct HKOverviewPlacement {
  QRect marketIndex;
  QRect ipoCenter;
  QRect marketOverview;
  QRect rank;
  QRect proportion;

  // `available` is the page's size before the width floor.
  [[nodiscard]] static HKOverviewPlacement of(QSize available);
  // The board's width for an available width.
  [[nodiscard]] static int boardWidth(int availableWidth);
};

class HKOverviewPage final : public QWidget {
  Q_OBJECT

public:
  explicit HKOverviewPage(HKOverviewViewModel& model, QWidget* parent = nullptr);

  [[nodiscard]] QScrollArea* scrollArea() const;
  // The sideways scroll bar that shows while the pointer is over the page.
  [[nodiscard]] QScrollBar* hoverScrollBar() const;
  [[nodiscard]] QWidget* board() const;
  [[nodiscard]] QWidget* marketIndexBlock() const { return _marketIndex; }
  [[nodiscard]] QWidget* ipoCenterBlock() const { return _ipoCenter; }
  [[nodiscard]] QWidget* marketOverviewBlock() const { return _marketOverview; }
  [[nodiscard]] QWidget* rankBlock() const { return _rank; }
  [[nodiscard]] QWidget* proportionBlock() const { return _proportion; }
  [[nodiscard]] quotes::BasicMarketPriceNotice* notice() const;

private:
  void place(QSize available);

  OverviewScrollFrame* _frame;
  QWidget* _marketIndex;
  QWidget* _ipoCenter;
  QWidget* _marketOverview;
  QWidget* _rank;
  QWidget* _proportion;
};

}  // namespace qorvi::module::main
