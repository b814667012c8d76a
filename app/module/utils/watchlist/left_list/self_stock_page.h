// The left column of the self-select page: a two-tab list, "自选" with the
// watchlist group by group and "最近浏览" with the recently viewed stocks and
// funds. SelfStockPageDefault makes the list's view model and ties it to the
// current security; the self-select card reuses SelfStockPageContainer
// without the tab bar and the right divider.
#pragma once

#include "app/module/utils/watchlist/left_list/self_stock_view_model.h"
#include "streams/subscription.h"

#include <QPointer>
#include <QWidget>
#include <memory>

namespace qorvi::ui {
class CustomTabBar;
class TabBarView;
class TabController;
}  // namespace qorvi::ui

namespace qorvi::module::watchlist {

class SelfStockPage final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kTabBarHeight = 32;

  SelfStockPage(SelfStockVieModel* model, bool showTabBar, bool showRightDivider, QWidget* parent = nullptr);

  [[nodiscard]] ui::TabController* controller() const { return _controller; }
  [[nodiscard]] ui::TabBarView* pages() const { return _pages; }
  [[nodiscard]] ui::CustomTabBar* tabBar() const { return _tabBar; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QPointer<SelfStockVieModel> _model;
  bool _showRightDivider;
  ui::TabController* _controller = nullptr;
  ui::TabBarView* _pages = nullptr;
  ui::CustomTabBar* _tabBar = nullptr;
};

// Offers the view model to everything below it.
class SelfStockPageContainer final : public QWidget {
  Q_OBJECT

public:
  SelfStockPageContainer(SelfStockVieModel* model, bool showTabBar, bool showRightDivider, QWidget* parent = nullptr);
  [[nodiscard]] SelfStockPage* page() const { return _page; }

private:
  SelfStockPage* _page = nullptr;
};

class SelfStockPageDefault final : public QWidget {
  Q_OBJECT

public:
  // `positioning`: passed on a double click (true on the trade page).
  explicit SelfStockPageDefault(bool positioning = false, QWidget* parent = nullptr);
  ~SelfStockPageDefault() override;

  [[nodiscard]] SelfStockVieModel& viewModel() const { return *_model; }
  [[nodiscard]] SelfStockPageContainer* container() const { return _container; }
  // One event of the current security's positioning stream.
  void position();

private:
  bool _positioning;
  std::unique_ptr<SelfStockVieModel> _model;
  SelfStockPageContainer* _container = nullptr;
  streams::Subscription _positioningSub;
};

// The "自选" tab inside a refresh container whose refresh asks every visible
// group list to reload.
class LeftWatchList final : public QWidget {
  Q_OBJECT

public:
  explicit LeftWatchList(QWidget* parent = nullptr);
};

}  // namespace qorvi::module::watchlist
