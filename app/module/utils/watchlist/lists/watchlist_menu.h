// The one-line header over a watchlist list: the name caption, the mini-chart
// toggle, the refresh button and the two column headers over the price and
// change columns, whose titles end where the values below them end.
#pragma once

#include "app/module/utils/watchlist/models/watch_stocks_sort_info.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>
#include <functional>

namespace qorvi::ui {
class RefreshLoadingButton;
}

namespace qorvi::module::watchlist {

// One column header: the title and, when the column sorts, the sort picture.
class WatchlistSortHeader final : public QWidget {
  Q_OBJECT

public:
  WatchlistSortHeader(QString title, WatchStocksSortInfo info, std::function<void()> onSort,
                      QWidget* parent = nullptr);

  [[nodiscard]] const WatchStocksSortInfo& info() const { return _info; }
  [[nodiscard]] const QString& title() const { return _title; }
  // "jiangxu", "shengxu" or "quxiaopaixu"; empty when the column does not sort.
  [[nodiscard]] QString pictureName() const;
  [[nodiscard]] QSize sizeHint() const override;
  // Where the sort picture is painted; empty when the column does not sort.
  [[nodiscard]] QRectF iconRect() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  QString _title;
  WatchStocksSortInfo _info;
  std::function<void()> _onSort;
};

class WatchlistMenu final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kHeight = 33;
  static constexpr int kCellWidth = 64;

  struct Options {
    QString firstTitle;
    WatchStocksSortInfo first;
    std::function<void()> onSortFirst;
    QString secondTitle;
    WatchStocksSortInfo second;
    std::function<void()> onSortSecond;
    bool isTimeSharingHidden = false;
    bool showTimeSharingToggle = false;
    // Shown as a refresh button when set.
    std::function<QCoro::Task<void>()> onRefresh;
    std::function<void()> onToggle;
    int height = kHeight;
  };

  explicit WatchlistMenu(Options options, QWidget* parent = nullptr);

  [[nodiscard]] const Options& options() const { return _o; }
  [[nodiscard]] WatchlistSortHeader* firstHeader() const { return _first; }
  [[nodiscard]] WatchlistSortHeader* secondHeader() const { return _second; }
  [[nodiscard]] QRect toggleRect() const;
  [[nodiscard]] ui::RefreshLoadingButton* refreshButton() const { return _refresh; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void place();

  Options _o;
  WatchlistSortHeader* _first = nullptr;
  WatchlistSortHeader* _second = nullptr;
  ui::RefreshLoadingButton* _refresh = nullptr;
};

}  // namespace qorvi::module::watchlist
