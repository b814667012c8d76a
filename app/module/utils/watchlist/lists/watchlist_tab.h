// The "自选" tab of the left list: one tab per watchlist group (the positions
// group only while a trading account is signed in), a settings button that
// opens the group manager, and under each tab that group's list; while
// nobody is signed in, the recommendations in place of the lists.
#pragma once

#include "app/module/utils/watchlist/lists/watch_stocks_view_model.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

namespace qorvi::ui {
class CustomTabBar;
class TabBarView;
class TabController;
}  // namespace qorvi::ui

namespace qorvi::module::watchlist {

class GroupOpenButton;
class WatchStocksList;

// The group tabs over the lists: 32 high and a 1-high divider.
class WatchListTopBar final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kHeight = 32;
  static constexpr int kLabelMaxWidth = 120;

  struct Options {
    QStringList names;
    std::function<void()> onSettings;
    std::function<void(int)> onTap;
    bool enabled = true;
    ui::TabController* controller = nullptr;
  };

  explicit WatchListTopBar(Options options, QWidget* parent = nullptr);

  [[nodiscard]] bool overflows() const { return _overflow; }
  [[nodiscard]] ui::CustomTabBar* tabBar() const { return _tabs; }
  [[nodiscard]] GroupOpenButton* openButton() const { return _open; }
  [[nodiscard]] QWidget* settingsButton() const { return _settings; }
  // The label a group name shows as: one line, at most 120 wide.
  [[nodiscard]] static QString label(const QString& name);

protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

private:
  void updateOverflow();

  Options _o;
  ui::CustomTabBar* _tabs = nullptr;
  GroupOpenButton* _open = nullptr;
  QWidget* _settings = nullptr;
  bool _overflow = false;
};

// The group tabs with their lists (or the recommendations while signed out).
class WatchStocks final : public QWidget {
  Q_OBJECT

public:
  explicit WatchStocks(std::shared_ptr<WatchStocksViewModel> model, QWidget* parent = nullptr);

  [[nodiscard]] WatchStocksViewModel& viewModel() const { return *_model; }
  [[nodiscard]] ui::TabController* controller() const { return _controller; }
  [[nodiscard]] WatchListTopBar* topBar() const { return _topBar; }
  // The list page of a group; null while its tab was never shown.
  [[nodiscard]] WatchStocksList* listOf(int groupId) const;

protected:
  void showEvent(QShowEvent* event) override;

private:
  void rebuild();
  void attachToSelfStock();
  [[nodiscard]] QList<int> shownIds() const;

  std::shared_ptr<WatchStocksViewModel> _model;
  QPointer<ui::TabController> _controller;
  WatchListTopBar* _topBar = nullptr;
  QPointer<ui::TabBarView> _pages;
  QWidget* _content = nullptr;
  QList<int> _ids;
  bool _signedIn = false;
  bool _attached = false;
};

// The tab itself: loads the groups and today's grey-market list on start.
class WatchlistTab final : public QWidget {
  Q_OBJECT

public:
  explicit WatchlistTab(QWidget* parent = nullptr);
  [[nodiscard]] WatchStocks* stocks() const { return _stocks; }

private:
  WatchStocks* _stocks = nullptr;
};

// The list of one group, carrying the group for the add and remove actions
// started from its rows.
[[nodiscard]] QWidget* createStockListContainer(int groupId, QWidget* parent = nullptr);

}  // namespace qorvi::module::watchlist
