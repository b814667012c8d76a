// "热门股票推荐": up to eight popular securities, all ticked at first, added
// to the watchlist with one button. The server's list, or twelve built-in Hong
// Kong shares when it gives none, shuffled on every load. The panel loads,
// shows and selects; its host gives what "add" does.
#pragma once

#include "app/module/utils/watchlist/models/watchlist_models.h"

#include <QCoro/QCoroTask>
#include <QWidget>
#include <functional>
#include <vector>

namespace qorvi::ui {
class Skeleton;
}

namespace qorvi::module::watchlist {

class WatchlistRecommends final : public QWidget {
  Q_OBJECT

public:
  using AddAction = std::function<QCoro::Task<void>(std::vector<Recommend> ticked)>;
  using Shuffle = std::function<void(std::vector<Recommend>&)>;

  static constexpr int kMaxShown = 8;
  static constexpr int kItemHeight = 59;
  static constexpr int kSkeletonWidth = 278;

  [[nodiscard]] static const std::vector<Recommend>& builtIns();

  // `shuffle`: a random order by default.
  WatchlistRecommends(AddAction add, int topOffset, QWidget* parent = nullptr, Shuffle shuffle = {});

  [[nodiscard]] bool isLoading() const { return _loading; }
  [[nodiscard]] bool isReloading() const { return _reloading; }
  [[nodiscard]] const std::vector<Recommend>& shown() const { return _shown; }
  [[nodiscard]] const std::vector<Recommend>& ticked() const { return _ticked; }
  [[nodiscard]] bool isTicked(const Recommend& r) const;
  // How many of the shown items the left column holds.
  [[nodiscard]] int leftCount() const { return static_cast<int>(std::min<std::size_t>(_shown.size(), kMaxShown)) / 2; }

  QCoro::Task<void> loadData(bool loading = false);
  void toggle(int index);
  // The add action with the ticked items.
  void add();

  // Where the parts are painted (tests click them).
  [[nodiscard]] QRectF refreshRect() const;
  [[nodiscard]] QRectF itemRect(int index) const;
  [[nodiscard]] QRectF tickRect(int index) const;
  [[nodiscard]] QRectF buttonRect() const;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  AddAction _add;
  int _topOffset;
  Shuffle _shuffle;
  bool _loading = true;
  bool _reloading = false;
  std::vector<Recommend> _shown;
  std::vector<Recommend> _ticked;
  ui::Skeleton* _skeleton = nullptr;
  qreal _turn = 0;
};

// The add action of the watchlist tab: in one manager transaction, the skip
// flag, the click report and a silent add of the ticked asset ids.
[[nodiscard]] WatchlistRecommends::AddAction recommendAddAction(QWidget* context = nullptr);

}  // namespace qorvi::module::watchlist
