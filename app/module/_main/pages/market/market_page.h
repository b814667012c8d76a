// The market page of the tab layout: a bar with the product logo, the two top
// titles (market, news) and the search, theme and message icons, over a page
// view that only the titles switch: the market tabs (TabBarViewMarket) and
// the news home page registered under "news_home".
//
// The page offers one ObserverCollection and one MarketModel to everything
// under it: the market tabs switch their quote subscriptions and refreshes by
// them. The navigation bar keeps this page alive behind the other bottom tabs.
#pragma once

#include <QPointer>
#include <QRectF>
#include <QWidget>
#include <memory>

namespace qorvi::ui {
class TabController;
class TabBarView;
class BadgeIcon;
}  // namespace qorvi::ui
namespace qorvi::module::market {
class ObserverCollection;
class MarketModel;
}  // namespace qorvi::module::market

namespace qorvi::module::main2::market {

class MarketPageTitles;

class MarketPage final : public QWidget {
  Q_OBJECT

public:
  inline static const QString kUserInfoRoute = QStringLiteral("/userAccount/user_info");
  inline static const QString kSearchRoute = QStringLiteral("/main2/search");
  inline static const QString kThemeRoute = QStringLiteral("/mine/themed-setting");

  explicit MarketPage(QWidget* parent = nullptr);
  ~MarketPage() override;

  [[nodiscard]] int selectedIndex() const { return _selectedIndex; }
  [[nodiscard]] ui::TabController* tabController() const { return _tabController; }
  [[nodiscard]] ui::TabBarView* pageView() const { return _pageView; }
  [[nodiscard]] module::market::ObserverCollection& observerCollection() const { return *_observers; }
  [[nodiscard]] module::market::MarketModel& marketModel() const { return *_marketModel; }
  [[nodiscard]] QWidget* appBar() const { return _appBar; }
  [[nodiscard]] QWidget* logo() const { return _logo; }
  [[nodiscard]] MarketPageTitles* titles() const { return _titles; }
  [[nodiscard]] ui::BadgeIcon* searchIcon() const { return _search; }
  [[nodiscard]] ui::BadgeIcon* themeIcon() const { return _theme; }

  // A tap on a top title: ignored while the page view is still moving.
  void onTitleTap(int index);
  // A tap on the logo: the user's information, only with a signed-in user.
  static void onLogoTap();

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QWidget* buildPage(int index, QWidget* parent);

  std::shared_ptr<module::market::ObserverCollection> _observers;
  std::shared_ptr<module::market::MarketModel> _marketModel;
  int _selectedIndex = 0;
  ui::TabController* _tabController = nullptr;  // a child
  ui::TabBarView* _pageView = nullptr;
  QWidget* _appBar = nullptr;
  QWidget* _logo = nullptr;
  MarketPageTitles* _titles = nullptr;
  ui::BadgeIcon* _search = nullptr;
  ui::BadgeIcon* _theme = nullptr;
};

// The two top titles, painted: the selected one semi-bold in the primary text
// colour, the other regular and muted. A tap reports the title's index.
class MarketPageTitles final : public QWidget {
  Q_OBJECT

public:
  explicit MarketPageTitles(MarketPage& page);

  [[nodiscard]] QRectF titleRect(int index) const;
  [[nodiscard]] int titleAt(QPointF pos) const;
  [[nodiscard]] QString title(int index) const;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  [[nodiscard]] QFont titleFont(bool selected) const;

  MarketPage& _page;
};

}  // namespace qorvi::module::main2::market
