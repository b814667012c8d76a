// The paged list frame of a detail page's news, notice and report tabs. It
// asks its owner for the first page when made and for the next one when the
// detail page announces the bottom of its tab (AssetDetailLoadMoreBegin of its
// own tab), reports each page's outcome on the quote event bus, and shows the
// rows or, while there are none, a 252-high loading, empty or failure header.
//
// It is a sliver section: the first ten rows sit in one box inside a capture
// region, later rows are built only as they scroll near the view. Owners of
// info rows hand over the rows' contents instead of row widgets: the rows are
// then painted as one list element per part (InfoRowList), the first ten in
// the captured box and the rest in one box after it. It fetches
// nothing itself; the owner does, through `fetch`, and rebuilds the frame
// with update() after every answer.
//
// One fetch at a time: a load-more asked for while a fetch runs is ignored; a
// refresh supersedes the fetch in flight, whose outcome then fires nothing.
#pragma once

#include "app/module/utils/news_info/info_row.h"
#include "app/module/utils/quotes/utils/models.h"
#include "app/widgets/capture/capture_controller.h"
#include "app/widgets/sliver/sliver_sections.h"
#include "async/generation.h"
#include "streams/subscription.h"
#include "utils/enum_support.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <functional>
#include <optional>
#include <vector>

namespace qorvi::module::news_info {

using quotes::AssetDetailTab;

QORVI_ENUM(PagingStatus, idle, moreAvailable, loading, noMore, failed);

class PagingStatusHeader;

// No meta-object of its own: the bus headers it needs are beyond moc.
class ListViewWrapperBase : public ui::SliverGroup {
public:
  // The owner's report of one page: its new status and whether it now holds
  // at least one row.
  using ResultCallback = std::function<void(PagingStatus status, bool hasItems)>;
  // Loads the first page when `refresh` is set, else the next one.
  using Fetch = std::function<QCoro::Task<PagingStatus>(bool refresh, ResultCallback onResult)>;

  struct Options {
    PagingStatus status = PagingStatus::idle;
    AssetDetailTab tab = AssetDetailTab::news;
    Fetch fetch;
    // Registers the first ten rows (or the header) for image capture.
    std::optional<int> captureIndex;
    // The page's controller (CaptureController::of of the page).
    ui::CaptureController* captureController = nullptr;
    bool showDivider = false;
  };

  // The rows kept in the first box.
  static constexpr int kBlockRows = 10;
  static constexpr int kHeaderHeight = 252;

  ~ListViewWrapperBase() override;

  // Calls the owner's fetch; false when it answers failed. A load-more while
  // a fetch runs is ignored (true).
  QCoro::Task<bool> onFetchData(bool refresh);
  // The reload of the detail page's loadable children: the first page again.
  QCoro::Task<bool> loadData() { return onFetchData(true); }

  [[nodiscard]] AssetDetailTab tab() const { return _options.tab; }
  [[nodiscard]] PagingStatus status() const { return _options.status; }
  [[nodiscard]] bool isFetching() const { return _fetching; }
  [[nodiscard]] int itemCount() const { return _count; }
  // The parts as last built: the capture region of the first rows (or of the
  // header), the header while there are no rows, the lazy list of the rest.
  [[nodiscard]] ui::CaptureDetector* captureRegion() const { return _region; }
  [[nodiscard]] PagingStatusHeader* statusHeader() const { return _header; }
  [[nodiscard]] ui::SliverList* lazyList() const;
  // Rows built so far through the owner's builder.
  [[nodiscard]] int rowBuildCount() const { return _rowBuilds; }

protected:
  ListViewWrapperBase(Options options, QObject* parent);

  // initState: the first page, then the load-more subscription.
  void start();
  // Builds the sections for `count` rows under `status`.
  void rebuild(int count, PagingStatus status);

  [[nodiscard]] virtual QWidget* buildItem(int index) = 0;
  [[nodiscard]] virtual qreal itemExtent(int index) const = 0;
  // Painted rows: their contents and their tap, in place of row widgets.
  [[nodiscard]] virtual bool paintsRows() const { return false; }
  [[nodiscard]] virtual InfoRow::Content rowContent(int) const { return {}; }
  virtual void tapRow(int) {}

private:
  [[nodiscard]] QWidget* buildRow(int index);
  // The painted list of rows [from, to).
  [[nodiscard]] QWidget* paintedRows(int from, int to);
  [[nodiscard]] ui::CaptureDetector* captured(QWidget* child);
  void report(PagingStatus status, bool hasItems) const;

  Options _options;
  int _count = 0;
  int _rowBuilds = 0;
  bool _fetching = false;
  async::Generation _fetches;
  streams::Subscription _loadBusHandler;
  QPointer<ui::CaptureDetector> _region;
  QPointer<PagingStatusHeader> _header;
};

template <class Item>
class ListViewWrapper final : public ListViewWrapperBase {
public:
  using ItemBuilder = std::function<QWidget*(const Item& item, int index)>;
  // The height of a row as built (the divider is drawn inside it).
  using ItemExtent = std::function<qreal(const Item& item, int index)>;

  // Painted rows: what each row shows and what its tap does.
  struct PaintedRows {
    std::function<InfoRow::Content(const Item& item, int index)> content;
    std::function<void(const Item& item, int index)> onTap;
  };

  ListViewWrapper(std::vector<Item> items, Options options, ItemBuilder itemBuilder, ItemExtent itemExtent,
                  QObject* parent = nullptr)
      : ListViewWrapperBase(std::move(options), parent), _items(std::move(items)),
        _itemBuilder(std::move(itemBuilder)), _itemExtent(std::move(itemExtent)) {
    rebuild(int(_items.size()), status());
    start();
  }
  ListViewWrapper(std::vector<Item> items, Options options, PaintedRows rows, ItemExtent itemExtent,
                  QObject* parent = nullptr)
      : ListViewWrapperBase(std::move(options), parent), _items(std::move(items)), _rows(std::move(rows)),
        _itemExtent(std::move(itemExtent)) {
    rebuild(int(_items.size()), status());
    start();
  }

  // The owner's rebuild after an answer.
  void update(std::vector<Item> items, PagingStatus status) {
    _items = std::move(items);
    rebuild(int(_items.size()), status);
  }
  [[nodiscard]] const std::vector<Item>& items() const { return _items; }

protected:
  QWidget* buildItem(int index) override {
    return _itemBuilder ? _itemBuilder(_items[std::size_t(index)], index) : nullptr;
  }
  qreal itemExtent(int index) const override {
    return _itemExtent ? _itemExtent(_items[std::size_t(index)], index) : 0;
  }
  bool paintsRows() const override { return bool(_rows.content); }
  InfoRow::Content rowContent(int index) const override { return _rows.content(_items[std::size_t(index)], index); }
  void tapRow(int index) override {
    if (index < 0 || index >= int(_items.size()) || !_rows.onTap) return;
    // Copied: the tap may lead to an update that replaces the rows.
    const Item item = _items[std::size_t(index)];
    const auto onTap = _rows.onTap;
    onTap(item, index);
  }

private:
  std::vector<Item> _items;
  PaintedRows _rows;
  ItemBuilder _itemBuilder;
  ItemExtent _itemExtent;
};

// The frame while there are no rows: the empty notice (noMore), the failure
// notice that refetches on a tap (failed), else a spinner.
class PagingStatusHeader final : public QWidget {
public:
  PagingStatusHeader(PagingStatus status, std::function<void()> retry, QWidget* parent = nullptr);

  [[nodiscard]] PagingStatus status() const { return _status; }
  // The picture and text shown ("" for the spinner).
  [[nodiscard]] QString imagePath() const;
  [[nodiscard]] QString text() const;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  PagingStatus _status;
  std::function<void()> _retry;
  QWidget* _spinner = nullptr;
};

}  // namespace qorvi::module::news_info
