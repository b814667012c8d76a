// The US overview: the index card and the market overview on top, the
// hot-ranking card and the industry and concept block below (the index
// column's width and the top row's height from the shared overview layout),
// above the quote-level notice for the US. Made, it reports one US BMP use.
//
//   | market index | market overview   |
//   | hot ranking  | industry/concept  |
#pragma once

#include <QRect>
#include <QWidget>

namespace qorvi::module::main {

class OverviewScrollFrame;
class USOverviewViewModel;

// Where the four blocks go; `available` is the page's size before the width floor.
struct USOverviewPlacement {
  QRect marketIndex;
  QRect marketOverview;
  QRect hotRank;
  QRect proportion;

  [[nodiscard]] static USOverviewPlacement of(QSize available);
};

class USOverviewPage final : public QWidget {
  Q_OBJECT

public:
  explicit USOverviewPage(USOverviewViewModel& model, QWidget* parent = nullptr);

  [[nodiscard]] OverviewScrollFrame* frame() const { return _frame; }
  [[nodiscard]] QWidget* marketIndexBlock() const { return _marketIndex; }
  [[nodiscard]] QWidget* marketOverviewBlock() const { return _marketOverview; }
  [[nodiscard]] QWidget* hotRankBlock() const { return _hotRank; }
  [[nodiscard]] QWidget* proportionBlock() const { return _proportion; }

private:
  void place(QSize available);

  OverviewScrollFrame* _frame;
  QWidget* _marketIndex;
  QWidget* _marketOverview;
  QWidget* _hotRank;
  QWidget* _proportion;
};

class USOverviewContainer final : public QWidget {
  Q_OBJECT

public:
  explicit USOverviewContainer(QWidget* parent = nullptr);
  ~USOverviewContainer() override;

  [[nodiscard]] USOverviewPage* page() const;

private:
  USOverviewViewModel* _model = nullptr;
};

}  // namespace qorvi::module::main
