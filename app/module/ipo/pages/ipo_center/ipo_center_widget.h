// The IPO centre's tab host: one vertical sliver view holding the banner
// strip (only with banners), the tab bar pinned at the top, and the sections
// of the tab shown. The four tabs stay built while another shows. It reloads
// the centre when the user comes back to it (the application's return to
// the foreground, a page above it popped), and with real-time Hong Kong
// quotes asks for the next page when scrolled near the end.
//
// The view model notifies on every snapshot of tab 3; those only repaint
// their rows. Any other change reaches the tabs once per turn of the loop.
#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <array>
#include <vector>

namespace qorvi::ui {
class CustomTabBar;
class SliverBox;
class SliverScrollView;
class SliverSection;
class TabController;
}  // namespace qorvi::ui

namespace qorvi::module {
class PageReturnWatcher;
}

namespace qorvi::module::ipo {

class AvailableWidget;
class BeListedWidget;
class IPOCenterViewModel;
class IpoBannerStrip;
class IpoCenterTab;
class NewListedWidget;
class TableDataWidget;

class IpoCenterWidget final : public QWidget {
  Q_OBJECT

public:
  IpoCenterWidget(IPOCenterViewModel& model, ui::TabController* controller, int tabIndex, QWidget* parent = nullptr);
  ~IpoCenterWidget() override;

  // Shows tab `index` (0 to 3); the banners and the tab bar stay.
  void setTabIndex(int index);
  [[nodiscard]] int tabIndex() const { return _tabIndex; }

  [[nodiscard]] ui::SliverScrollView* scrollView() const { return _scroll; }
  [[nodiscard]] IpoBannerStrip* bannerStrip() const { return _banners; }
  [[nodiscard]] bool showsBanners() const;
  [[nodiscard]] ui::CustomTabBar* tabBar() const { return _tabBar; }
  [[nodiscard]] IpoCenterTab* tab(int index) const;
  [[nodiscard]] TableDataWidget* tableData() const { return _table; }
  [[nodiscard]] AvailableWidget* available() const { return _available; }
  [[nodiscard]] BeListedWidget* beListed() const { return _beListed; }
  [[nodiscard]] NewListedWidget* newListed() const { return _newListed; }

  // The centre reloads (a return to it); runs after the event being handled.
  void _refresh();
  // The tabs take the store's lists now (they do on the next turn anyway).
  void followModel();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void placeSections();
  void maybeLoadMore();
  void reportTab(int index);
  [[nodiscard]] QStringList titles() const;

  IPOCenterViewModel& _model;
  QPointer<ui::TabController> _controller;
  int _tabIndex;
  ui::SliverScrollView* _scroll;
  IpoBannerStrip* _banners;
  QPointer<ui::SliverBox> _bannerSection;
  QPointer<ui::SliverSection> _tabSection;
  ui::CustomTabBar* _tabBar = nullptr;
  TableDataWidget* _table;
  AvailableWidget* _available;
  BeListedWidget* _beListed;
  NewListedWidget* _newListed;
  std::array<IpoCenterTab*, 4> _tabs{};
  std::vector<QPointer<ui::SliverSection>> _placed;
  int _placedTab = -1;
  PageReturnWatcher* _returns = nullptr;
  // Notifications of the view model, and those of them that were snapshot rows.
  quint64 _changes = 0;
  quint64 _rowChanges = 0;
  bool _followPending = false;
};

}  // namespace qorvi::module::ipo
