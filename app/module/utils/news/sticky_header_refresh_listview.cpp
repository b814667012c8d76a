#include "app/module/utils/news/sticky_header_refresh_listview.h"

#include "app/module/utils/news/count_down_refresh_selector.h"
#include "app/module/utils/news/date_divider.h"
#include "app/module/utils/news/flash_news_item.h"
#include "app/module/utils/news/home_page_model.h"
#include "app/module/utils/news/news_status_area.h"
#include "app/module/utils/news/news_time.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/refresh/load_more_container.h"
#include "app/widgets/sticky_list/sticky_list_view.h"
#include "app_theme/news_item_style.h"
#include "async/spawn.h"
#include "state/provider_scope.h"

#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace qorvi::module::news {

std::vector<FlashRow> flashRows(const std::vector<AllDaysItem>& items, const QDateTime& now, const QString& today) {
  std::vector<FlashRow> rows;
  rows.reserve(items.size() + items.size() / 8 + 1);
  // A label depends on the local day alone: it is worked out once per day,
  // not per item (the zone conversion is what costs).
  QString previous;
  qint64 dayStart = 0;
  qint64 dayEnd = 0;
  for (int i = 0; i < int(items.size()); ++i) {
    const qint64 at = items[std::size_t(i)].pubTime;
    if (i == 0 || at < dayStart || at >= dayEnd) {
      const QDate day = QDateTime::fromMSecsSinceEpoch(at).toLocalTime().date();
      dayStart = day.startOfDay().toMSecsSinceEpoch();
      dayEnd = day.addDays(1).startOfDay().toMSecsSinceEpoch();
      QString label = flashDayLabel(at, now, today);
      if (i == 0 || label != previous) rows.push_back({label, -1});
      previous = std::move(label);
    }
    rows.push_back({QString(), i});
  }
  return rows;
}

StickyHeaderRefreshListview::StickyHeaderRefreshListview(OnFetch onFetch, clock::Clock& clock, QWidget* parent)
    : QWidget(parent), _onFetch(std::move(onFetch)), _clock(clock) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  _selector = new CountDownRefreshSelector([this] { refresh(); }, [this] { refresh(); }, _clock, this);
  layout->addWidget(_selector);

  _controller = new ui::StickyListController(this);
  _list = new ui::StickyListView({}, _controller);
  _statusArea = new NewsStatusArea(false, [this] { fetch(true); });
  _list->setTrailingWidgets({_statusArea});
  auto* loadMore = new ui::LoadMoreContainer(_list, Qt::Vertical, [this] { fetch(false); }, _clock);
  layout->addWidget(loadMore, 1);
  rebuild();
}

StickyHeaderRefreshListview::~StickyHeaderRefreshListview() = default;

void StickyHeaderRefreshListview::setMeta(AllDaysMeta meta) {
  _meta = std::move(meta);
  rebuild();
}

void StickyHeaderRefreshListview::rebuild() {
  const QString today = l10n::L10n::of(this).selfTab_today();
  _rows = flashRows(_meta.dataList, _clock.nowUtc().toLocalTime(), today);
  ui::StickyListDelegate delegate;
  delegate.itemCount = int(_rows.size());
  delegate.isStickyItem = [this](int index) { return _rows[std::size_t(index)].isLabel(); };
  delegate.itemBuilder = [this](int index, ui::StickyListItemPtr recycled) -> ui::StickyListItemPtr {
    const FlashRow& row = _rows[std::size_t(index)];
    if (row.isLabel()) {
      if (auto* divider = dynamic_cast<DateDivider*>(recycled.get())) {
        divider->setDay(row.label);
        return recycled;
      }
      return std::make_unique<DateDivider>(row.label, _list->font());
    }
    const AllDaysItem& item = _meta.dataList[std::size_t(row.item)];
    if (auto* entry = dynamic_cast<FlashNewsItem*>(recycled.get())) {
      entry->setItem(item);
      return recycled;
    }
    return std::make_unique<FlashNewsItem>(item, _list->viewport());
  };
  delegate.prefetch = [this](int index, int width) {
    const FlashRow& row = _rows[std::size_t(index)];
    return !row.isLabel() && FlashNewsItem::prefetch(_meta.dataList[std::size_t(row.item)], _list->viewport(), width);
  };
  _list->setDelegate(std::move(delegate));
  updateStatus();
}

QWidget* StickyHeaderRefreshListview::statusView() const { return _statusArea->view(); }

void StickyHeaderRefreshListview::updateStatus() {
  _statusArea->setState(!_meta.dataList.empty(), _meta.status);
  _list->layoutIfNeeded();
}

void StickyHeaderRefreshListview::fetch(bool isRefresh) {
  if (_onFetch) async::spawn(_onFetch(isRefresh));
}

void StickyHeaderRefreshListview::refresh() {
  if (auto* model = state::maybeRead<HomePageModel>(this)) {
    async::spawn(model->refresh());
  } else {
    // Hosted without the feed model (a test or a bare window): reload the first page.
    fetch(true);
  }
}

void StickyHeaderRefreshListview::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (_firstShown) return;
  _firstShown = true;
  // After the first frame.
  QTimer::singleShot(0, this, [this] { fetch(true); });
}

void StickyHeaderRefreshListview::changeEvent(QEvent* event) {
  // "Today" follows the interface language.
  if (event->type() == QEvent::LanguageChange) rebuild();
  QWidget::changeEvent(event);
}

}  // namespace qorvi::module::news
