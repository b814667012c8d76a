// The warrant statistics sub-tab of the Hong Kong tab: four panels on a
// canvas at least 1320 × 700 that scrolls both ways when the space is
// smaller — A the warrants' share of the market's turnover over B the split
// by kind and by long and short, C the turnover ranking of underlyings, D the
// warrants of the underlying chosen in C.
#pragma once

#include <QPixmap>
#include <QRect>
#include <QWidget>

class QScrollArea;
class QScrollBar;

namespace qorvi::ui {
class RadioPanelWidget;
class TitlePanel;
}  // namespace qorvi::ui

namespace qorvi::module::main {

class HKWarrantsAboutRankContainer;
class HKWarrantsRank;
class WarrantsStatisticsViewModel;

// Where the four panels stand on a canvas of `size`.
struct WarrantsStatisticsPlacement {
  static constexpr int kMinWidth = 1320;
  static constexpr int kMinHeight = 700;
  static constexpr int kMargin = 16;
  static constexpr int kColumnA = 340;
  static constexpr int kColumnC = 480;

  QRect a, b, c, d;
  [[nodiscard]] static QSize canvasSize(QSize available);
  [[nodiscard]] static WarrantsStatisticsPlacement of(QSize canvas);
};

// Panel A: the update time, the gauge of the share and the two turnovers.
class HKWarrantsStatisticsPage final : public QWidget {
  Q_OBJECT

public:
  explicit HKWarrantsStatisticsPage(WarrantsStatisticsViewModel& model, QWidget* parent = nullptr);

  [[nodiscard]] ui::RadioPanelWidget* gauge() const { return _gauge; }
  // "更新：yyyy-MM-dd HH:mm", "更新：--" for a time that does not read, empty without one.
  [[nodiscard]] QString updateText() const;
  [[nodiscard]] QString warrantAmountText() const;
  [[nodiscard]] QString marketAmountText() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void sync();

  WarrantsStatisticsViewModel& _model;
  ui::RadioPanelWidget* _gauge;
};

// Panel B: the note, the long/short bar and the four kind cards.
class HKWarrantsDistributePage final : public QWidget {
  Q_OBJECT

public:
  explicit HKWarrantsDistributePage(WarrantsStatisticsViewModel& model, QWidget* parent = nullptr);

  // "17.9%" of the long (DC + BU) and the short (DP + BE) shares.
  [[nodiscard]] QString longText() const;
  [[nodiscard]] QString shortText() const;
  // The bar's picture for the theme and the rise/fall reversal now.
  [[nodiscard]] QString barPicture() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  WarrantsStatisticsViewModel& _model;
};

class WarrantsStatisticsPage final : public QWidget {
  Q_OBJECT

public:
  explicit WarrantsStatisticsPage(WarrantsStatisticsViewModel& model, QWidget* parent = nullptr);

  [[nodiscard]] QScrollArea* scrollArea() const { return _scroll; }
  [[nodiscard]] QWidget* canvas() const { return _canvas; }
  [[nodiscard]] ui::TitlePanel* panel(int index) const { return _panels[index]; }
  [[nodiscard]] HKWarrantsRank* rank() const { return _rank; }
  [[nodiscard]] HKWarrantsAboutRankContainer* about() const { return _about; }
  [[nodiscard]] HKWarrantsStatisticsPage* statistics() const { return _statistics; }
  [[nodiscard]] HKWarrantsDistributePage* distribution() const { return _distribution; }

protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void place();

  QScrollArea* _scroll;
  QWidget* _canvas;
  ui::TitlePanel* _panels[4] = {};
  HKWarrantsRank* _rank = nullptr;
  HKWarrantsAboutRankContainer* _about = nullptr;
  HKWarrantsStatisticsPage* _statistics = nullptr;
  HKWarrantsDistributePage* _distribution = nullptr;
};

class WarrantsStatisticsContainer final : public QWidget {
  Q_OBJECT

public:
  explicit WarrantsStatisticsContainer(QWidget* parent = nullptr);

  [[nodiscard]] WarrantsStatisticsViewModel& model() const { return *_model; }
  [[nodiscard]] WarrantsStatisticsPage* page() const;

private:
  WarrantsStatisticsViewModel* _model = nullptr;
};

}  // namespace qorvi::module::main
