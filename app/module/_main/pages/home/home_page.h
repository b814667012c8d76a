// The news home page of the tab layout (the market page's second title):
// seven feed tabs (7×24, watchlist, HK, US, Shanghai-Shenzhen, IPO,
// research) above a page per tab that a sideways swipe also turns.
//
// The page makes its own feed model (HomePageModel) and an IndexQuoteModel,
// offers both to its subtree and disposes of them with itself; the feed's
// stored first pages load after the first frame, and each list starts its
// own first load. A list follows only its own category's state. Opening the
// page reports the 7×24 click event, and every tap on a tab label reports
// that tab's event again (a swipe reports nothing).
#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>

namespace qorvi::ui {
class CustomTabBar;
class TabBarView;
class TabController;
}  // namespace qorvi::ui
namespace qorvi::module::news {
class HomePageModel;
}

namespace qorvi::module::main2 {

class IndexQuoteModel;

class HomePage final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kTabCount = 7;

  explicit HomePage(QWidget* parent = nullptr);
  ~HomePage() override;

  [[nodiscard]] news::HomePageModel& model() const { return *_model; }
  [[nodiscard]] IndexQuoteModel& indexQuoteModel() const { return *_indexQuoteModel; }
  [[nodiscard]] ui::TabController* tabController() const { return _tabController; }
  [[nodiscard]] ui::CustomTabBar* tabBar() const { return _tabBar; }
  [[nodiscard]] ui::TabBarView* tabView() const { return _tabView; }
  // The content of a tab; null until the tab was first shown.
  [[nodiscard]] QWidget* content(int index) const;

  // Reports the click event of the tab at `index`.
  static void doTrack(int index);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QWidget* buildTab(int index, QWidget* parent);
  // Hands every built list its category's state when it changed.
  void followFeed();
  [[nodiscard]] QStringList tabLabels() const;

  std::unique_ptr<news::HomePageModel> _model;
  std::unique_ptr<IndexQuoteModel> _indexQuoteModel;
  ui::TabController* _tabController = nullptr;  // a child
  QWidget* _barArea = nullptr;
  ui::CustomTabBar* _tabBar = nullptr;
  ui::TabBarView* _tabView = nullptr;
  std::array<QPointer<QWidget>, kTabCount> _contents;
};

}  // namespace qorvi::module::main2
