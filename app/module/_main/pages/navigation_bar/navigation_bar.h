// The root page of the tab layout (route "/main2/"): one of four tab pages
// (watchlist, market, trade, profile, from the TabLayoutPages registry; all
// four stay alive, only the selected one shows) above the bottom tab bar, and
// over everything the launch queue's current page pop-up (the splash or the
// first-launch guide).
//
// The selected tab is MainTabsManager's: a tap sets it, and a change from
// anywhere switches the tab here. The page tells the launch queue its
// visibility (visible unless fully covered) whenever that changes, after each
// splash or guide pop-up was handled, and after a page pushed above it is
// popped. When the network comes back it checks for an upgrade, at once if the
// queue is done, else once it is. Every listener ends with the page.
#pragma once

#include "app/module/_main/pages/navigation_bar/navigation_tab_bar.h"
#include "app/providers/bottom_tab_manager.h"
#include "frame/visibility_watcher.h"
#include "navigator/route_observer.h"
#include "streams/subscription.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

class QStackedWidget;

namespace qorvi::module::main2 {

class NavigationBar final : public QWidget, public navigator::RouteAware {
  Q_OBJECT

public:
  static constexpr int kTabCount = 4;

  explicit NavigationBar(QWidget* parent = nullptr);
  ~NavigationBar() override;

  // The four tabs in bar order: icon, label and the registry key of the page.
  [[nodiscard]] static std::vector<BarItem> barItems();
  [[nodiscard]] static const std::array<QString, kTabCount>& pageKeys();

  [[nodiscard]] NavigationTabBar* tabBar() const { return _tabBar; }
  [[nodiscard]] QStackedWidget* stack() const { return _stack; }
  [[nodiscard]] QWidget* page(int index) const;
  [[nodiscard]] int currentIndex() const;
  // The launch queue's page pop-up shown over everything, or null.
  [[nodiscard]] QWidget* popupPage() const { return _popupPage; }
  [[nodiscard]] bool isPageVisible() const { return _visible; }
  [[nodiscard]] providers::MainTabsManager* mainTabs() const { return _tabs; }

  // What a tap on tab `index` does.
  void onTabTap(int index);
  // What a visibility report does: visible unless the fraction is exactly 0.
  void onVisibleFraction(double fraction);
  // A connectivity report (distinct ones only reach here).
  void onConnectivity(bool connected);

  void didPopNext() override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void bindMainTabs();
  void followTabs();
  void rebuildPopupLayer();
  void reportVisibility();
  void initConnectivity();
  void subscribeRoute();

  NavigationTabBar* _tabBar;
  QStackedWidget* _stack;
  QPointer<QWidget> _popupPage;
  QPointer<providers::MainTabsManager> _tabs;
  std::unique_ptr<providers::MainTabsManager> _ownTabs;
  bool _visible = true;
  bool _routeSubscribed = false;
  std::optional<bool> _lastConnectivity;
  frame::VisibilityWatcher::Handle _visibility;
  streams::Subscription _shownSub;
  streams::Subscription _connectivitySub;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace qorvi::module::main2
