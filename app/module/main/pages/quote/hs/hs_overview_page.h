// The mainland overview: the index block over the Stock Connect rankings and
// the money flow on the left, the market statistics over the industry and
// concept block on the right, laid out from the available size (the index
// block's width and the top row's height come from the shared overview
// layout), above the quote-level notice for the mainland.
//
//   | market index                 | market statistics |
//   | Stock Connect | money flow   | industry/concept  |
#pragma once

#include <QRect>
#include <QWidget>

namespace qorvi::module::main {

class HSOverviewViewModel;
class OverviewScrollFrame;

// Where the five blocks go on a board of the given size.
struct HSOverviewPlacement {
  QRect marketIndex;
  QRect rank;
  QRect moneyFlow;
  QRect statistics;
  QRect proportion;

  // `available` is the page's size before the width floor.
  [[nodiscard]] static HSOverviewPlacement of(QSize available);
};

class HSOverviewPage final : public QWidget {
  Q_OBJECT

public:
  explicit HSOverviewPage(HSOverviewViewModel& model, QWidget* parent = nullptr);

  [[nodiscard]] OverviewScrollFrame* frame() const { return _frame; }
  [[nodiscard]] QWidget* marketIndexBlock() const { return _marketIndex; }
  [[nodiscard]] QWidget* rankBlock() const { return _rank; }
  [[nodiscard]] QWidget* moneyFlowBlock() const { return _moneyFlow; }
  [[nodiscard]] QWidget* statisticsBlock() const { return _statistics; }
  [[nodiscard]] QWidget* proportionBlock() const { return _proportion; }

private:
  void place(QSize available);

  OverviewScrollFrame* _frame;
  QWidget* _marketIndex;
  QWidget* _rank;
  QWidget* _moneyFlow;
  QWidget* _statistics;
  QWidget* _proportion;
};

}  // namespace qorvi::module::main
