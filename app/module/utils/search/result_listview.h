// The result pop-up's list of a search box: either one list of securities,
// or (classified) three tabs, composite, stocks and funds, under a 32-high
// tab bar. Each tab is one painted list (rows are painted, not widgets; a
// layout object answers which row a point hits), with loading and empty
// views, highlighted name and code fragments, a selected row that the
// model's controller moves, and callbacks for a chosen security, fund
// company or tab.
#pragma once

#include "app/module/utils/search/search_result.h"
#include "app/module/utils/search/search_result_controller.h"
#include "app/widgets/overlay/overlay_entry.h"
#include "state/watch.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>

class QStackedLayout;
class QTimer;

namespace qorvi::ui {
class CustomTabBar;
class TabController;
class MouseDetectorScrollBar;
}  // namespace qorvi::ui

namespace qorvi::module::search {

class ResultListview;

// Colours and sizes of the result list, by role.
struct ResultListStyle {
  QColor background, selected, hover, text, secondaryText, highlight, divider;
  static constexpr int kRowHeight = 32;
  static constexpr int kLeft = 9;
  static constexpr int kRight = 12;
  static constexpr int kGap = 5;
  static constexpr int kStateViewHeight = 80;
  static constexpr int kTabBarHeight = 32;
  static constexpr int kTabLabelMaxWidth = 120;
  static constexpr int kFontPx = 12;
  static constexpr int kIconPx = 18;
  [[nodiscard]] static ResultListStyle of(const QWidget* widget);
};

// Where a row of a list sits and which row a point hits.
class ResultRowsLayout final {
public:
  enum class Part { none, row, more };
  struct Hit {
    int row = -1;
    Part part = Part::none;
  };
  explicit ResultRowsLayout(int rowCount = 0) : _rows(rowCount) {}
  [[nodiscard]] int rowCount() const { return _rows; }
  [[nodiscard]] int contentHeight() const { return _rows * ResultListStyle::kRowHeight; }
  [[nodiscard]] QRect rowRect(int row, int width, int scroll) const;
  // The "全部" link of a header row (the right end).
  [[nodiscard]] QRect moreRect(int row, int width, int scroll, int moreWidth) const;
  [[nodiscard]] Hit hitTest(QPoint point, int width, int scroll, const std::function<int(int)>& moreWidthOf) const;

private:
  int _rows;
};

// One painted list of one tab.
class ResultRowsView final : public QAbstractScrollArea {
  Q_OBJECT

public:
  ResultRowsView(ResultListview& owner, int tab, QWidget* parent = nullptr);

  [[nodiscard]] int tab() const { return _tab; }
  [[nodiscard]] const ResultRowsLayout& layout() const { return _layout; }
  [[nodiscard]] int scrollOffset() const;
  void jumpTo(int offset);
  [[nodiscard]] int viewportHeight() const;
  // What this list shows now.
  enum class Shows { loading, empty, rows };
  [[nodiscard]] Shows shows() const;
  // The row under the pointer, -1 none.
  [[nodiscard]] int hoveredRow() const { return _hovered; }
  void relayout();
  // The whole name of the hovered security while its row shows it cut.
  [[nodiscard]] const overlay::OverlayEntryPtr& namePopup() const { return _namePopup; }
  ~ResultRowsView() override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool viewportEvent(QEvent* event) override;

private:
  void paintRow(QPainter& p, const ResultListStyle& s, int row, const QRect& rect) const;
  // Where a security row's name goes: the whole name, the part that fits, and its box.
  struct NameCell {
    QString full;
    QString shown;
    QRectF rect;
  };
  [[nodiscard]] NameCell nameCellOf(const AssetInfoItem& asset, const QRect& rowRect, const QFont& font) const;
  void updateNamePopup();
  void scrollContentsBy(int dx, int dy) override;
  void paintStateView(QPainter& p, const ResultListStyle& s, bool loading) const;
  [[nodiscard]] int moreWidth() const;

  ResultListview& _owner;
  int _tab;
  ResultRowsLayout _layout;
  int _hovered = -1;
  int _spinnerPhase = 0;
  QTimer* _spinner = nullptr;
  overlay::OverlayEntryPtr _namePopup;
};

class ResultListview final : public QWidget, public SearchResultTarget {
  Q_OBJECT

public:
  struct Options {
    bool loading = false;
    QList<SearchResultItemPtr> compositeList;
    QList<AssetInfoItem> stocks;
    QList<AssetInfoItem> funds;
    std::function<void(SearchAssetType)> onTab;
    bool classified = false;
    std::function<void(const AssetInfoItem&, bool inGreyList)> onItem;
    std::function<void(const QString& fundCompanyHant)> onCompany;
    SearchResultController* controller = nullptr;
  };

  enum TabType { composite = 0, stocks = 1, funds = 2 };

  explicit ResultListview(Options options, QWidget* parent = nullptr);
  ~ResultListview() override;

  // New rows from the model (the selection is the model's to reset).
  void setData(bool loading, QList<SearchResultItemPtr> compositeList, QList<AssetInfoItem> stocks, QList<AssetInfoItem> funds);

  // SearchResultTarget.
  void resetSelect() override;
  void selectItem() override;
  void previousItem() override;
  void nextItem() override;

  [[nodiscard]] int selectedIndex() const { return _selected; }
  [[nodiscard]] int defaultSelectIndex() const;
  [[nodiscard]] bool resultIsNotEmpty() const;
  [[nodiscard]] std::optional<TabType> currentTabType() const;
  [[nodiscard]] int listLength(TabType tab) const;
  [[nodiscard]] bool isClassified() const { return _options.classified; }
  [[nodiscard]] bool loading() const { return _options.loading; }
  // The list a tab shows (without tabs: the stocks list).
  [[nodiscard]] ResultRowsView* listView(TabType tab) const;
  [[nodiscard]] ResultRowsView* currentListView() const;
  [[nodiscard]] ui::TabController* tabController() const { return _tabController; }
  [[nodiscard]] ui::CustomTabBar* tabBar() const { return _tabBar; }
  // Rows of a tab as painted.
  [[nodiscard]] SearchResultItemPtr rowAt(int tab, int row) const;
  [[nodiscard]] int rowCount(int tab) const;
  [[nodiscard]] static bool inGreyList(const QString& symbol);

  // A row was tapped (also what selectItem does with the selected row).
  void activate(int tab, int row);
  void switchToSection(bool stockSection);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  friend class ResultRowsView;
  void onTabChanged();
  void refreshViews();

  Options _options;
  int _selected = 0;
  int _lastTab = 0;
  ui::TabController* _tabController = nullptr;
  ui::CustomTabBar* _tabBar = nullptr;
  std::array<ResultRowsView*, 3> _views{};
  QStackedLayout* _stack = nullptr;
  state::WatchHandle _themeWatch;
  QList<SearchResultItemPtr> _stockRows;
  QList<SearchResultItemPtr> _fundRows;
};

}  // namespace qorvi::module::search
