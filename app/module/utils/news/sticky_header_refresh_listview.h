// The 7×24 time line: the count-down bar over a painted list of flash news
// grouped by day, each day's label before its first entry and pinned at the
// top while that day's entries scroll by. The first page loads after the
// list is first shown, the next one when the user scrolls within 50 px of the
// end (at most every 500 ms); with no rows the list shows the skeleton, the
// empty view or the error view, whose button loads the first page again.
//
// Everything shown comes from the 7×24 paging state the host hands in with
// setMeta() whenever the feed changes; the count-down and the refresh icon
// call the feed model's refresh (the HomePageModel offered above the list).
#pragma once

#include "app/core/enums/list_load_state.h"
#include "app/module/utils/news/info_meta.h"
#include "clock/clock.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

namespace qorvi::ui {
class StickyListController;
class StickyListView;
}  // namespace qorvi::ui

namespace qorvi::module::news {

class CountDownRefreshSelector;
class NewsStatusArea;

// One row of the time line: a day label, or the entry at `item` in the list.
struct FlashRow {
  QString label;
  int item = -1;

  [[nodiscard]] bool isLabel() const { return item < 0; }
  friend bool operator==(const FlashRow&, const FlashRow&) = default;
};

// The rows for `items` (newest first): a label wherever the day changes.
[[nodiscard]] std::vector<FlashRow> flashRows(const std::vector<AllDaysItem>& items, const QDateTime& now,
                                              const QString& today);

class StickyHeaderRefreshListview final : public QWidget {
  Q_OBJECT

public:
  using OnFetch = std::function<QCoro::Task<core::ListLoadState>(bool isRefresh)>;

  explicit StickyHeaderRefreshListview(OnFetch onFetch, clock::Clock& clock = clock::defaultClock(),
                                       QWidget* parent = nullptr);
  ~StickyHeaderRefreshListview() override;

  void setMeta(AllDaysMeta meta);
  [[nodiscard]] const AllDaysMeta& meta() const { return _meta; }
  [[nodiscard]] const std::vector<FlashRow>& rows() const { return _rows; }

  [[nodiscard]] ui::StickyListView* list() const { return _list; }
  [[nodiscard]] ui::StickyListController& controller() const { return *_controller; }
  [[nodiscard]] CountDownRefreshSelector* selector() const { return _selector; }
  // The status area under the rows: null while rows show.
  [[nodiscard]] QWidget* statusView() const;

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void rebuild();
  void updateStatus();
  void fetch(bool isRefresh);
  void refresh();

  OnFetch _onFetch;
  clock::Clock& _clock;
  AllDaysMeta _meta;
  std::vector<FlashRow> _rows;
  ui::StickyListController* _controller = nullptr;
  ui::StickyListView* _list = nullptr;
  CountDownRefreshSelector* _selector = nullptr;
  NewsStatusArea* _statusArea = nullptr;
  bool _firstShown = false;
};

}  // namespace qorvi::module::news
