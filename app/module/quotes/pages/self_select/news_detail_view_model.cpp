#include "app/module/quotes/pages/self_select/news_detail_view_model.h"

#include "app/config/settings.h"
#include "app/core/utils/safe_convert.h"
#include "app/module/quotes/pages/self_select/news_detail_methods.h"
#include "app/module/utils/news_info/info_window.h"
#include "app/module/utils/self_select/news_detail_method_group.h"
#include "app/widgets/status/status_container.h"
#include "app/widgets/status/widget_status_controller.h"
#include "async/lifetime.h"
#include "async/spawn.h"

namespace qorvi::module::quotes {

using news_info::NewsItem;
using news_info::NoticeItem;

namespace {

// A member as text whatever its JSON type; none and null give "".
QString textOf(const Json& element, const char* key) {
  if (!element.is_object() || !element.contains(key)) return {};
  const Json& v = element[key];
  if (v.is_string()) return QString::fromStdString(v.get<std::string>());
  if (v.is_number_integer()) return QString::number(v.get<qint64>());
  if (v.is_number()) return QString::number(v.get<double>(), 'g', 17);
  if (v.is_boolean()) return v.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
  return {};
}

bool sameNotice(const NoticeItem& a, const NoticeItem& b) {
  return a.noticeId == b.noticeId && a.title == b.title && a.time == b.time && a.typeName == b.typeName;
}

}  // namespace

// ---------------------------------------------------------------------------
// InfoDetailViewModelBase

InfoDetailViewModelBase::InfoDetailViewModelBase(QString assetId, QString initialId, InfoPageFetch fetch,
                                                 QObject* parent)
    : state::ChangeNotifier(parent), _assetId(std::move(assetId)), _initialId(std::move(initialId)),
      _fetch(std::move(fetch)), _statusController(std::make_shared<ui::WidgetStatusController>()) {}

InfoDetailViewModelBase::~InfoDetailViewModelBase() = default;

QCoro::Task<ui::WidgetStatus> InfoDetailViewModelBase::refresh() {
  if (_isLoading) co_return ui::WidgetStatus::loading;
  _pageNo = 1;
  co_return co_await getList();
}

void InfoDetailViewModelBase::nextPage() {
  if (_isLoading || _noMore) return;
  ++_pageNo;
  async::spawn(getList());
}

QCoro::Task<ui::WidgetStatus> InfoDetailViewModelBase::getList() {
  if (_noMore) co_return ui::WidgetStatus::content;
  const async::Alive alive = async::guard(this);
  _isLoading = true;
  notifyListeners();  // the list shows "加载中..." under a later page
  const int asked = _pageNo;
  QCoro::Task<Json> fetching = _fetch(_assetId, asked);
  const Json answer = co_await std::move(fetching);
  if (!alive) co_return ui::WidgetStatus::content;
  const bool ok = answer.is_object() && answer.contains("result") && answer["result"].is_boolean() &&
                  answer["result"].get<bool>();
  if (ok) {
    const Json list = answer.contains("list") && answer["list"].is_array() ? answer["list"] : Json::array();
    if (asked == 1) {
      clearItems();
      _noMore = false;
    }
    if (list.size() < static_cast<std::size_t>(self_select::kInfoDetailPageSize)) _noMore = true;
    appendItems(list);
    if (asked == 1) selectOnFirstPage();
  } else if (asked > 1) {
    // The next scroll to the end asks for this page again instead of skipping it.
    _pageNo = asked - 1;
  }
  _isLoading = false;
  notifyListeners();
  if (ok || itemCount() > 0) {
    _statusController->content();
    co_return ui::WidgetStatus::content;
  }
  _statusController->error();
  co_return ui::WidgetStatus::error;
}

// ---------------------------------------------------------------------------
// NewsDetailViewModel

NewsDetailViewModel::NewsDetailViewModel(QString assetId, QString initialId, InfoPageFetch fetch, QObject* parent)
    : InfoDetailViewModelBase(std::move(assetId), std::move(initialId),
                              fetch ? std::move(fetch) : InfoPageFetch(&NewsDetailMethods::getNewsList), parent) {}

NewsItem NewsDetailViewModel::itemOf(const Json& element) {
  NewsItem item;
  item.id = textOf(element, "id");
  item.title = textOf(element, "title");
  item.source = textOf(element, "source");
  item.pubTime = core::asInt(element, "pubTime", 0);
  return item;
}

void NewsDetailViewModel::appendItems(const Json& list) {
  for (const Json& element : list) _items.push_back(itemOf(element));
}

void NewsDetailViewModel::selectOnFirstPage() {
  for (const NewsItem& item : _items) {
    if (item.id == initialId()) {
      _selected = item;
      return;
    }
  }
  if (!_items.empty() && !_selected) _selected = _items.front();
}

bool NewsDetailViewModel::isItemSelected(const NewsItem& item) const { return _selected && _selected->id == item.id; }

void NewsDetailViewModel::tapItem(const NewsItem& item) {
  _selected = item;
  notifyListeners();
}

QString NewsDetailViewModel::currentUrl() const {
  if (!_selected) return {};
  return news_info::newsUrl(config::Settings::generalWebUrl(), _selected->id).value_or(QString());
}

// ---------------------------------------------------------------------------
// NoticeDetailViewModel

NoticeDetailViewModel::NoticeDetailViewModel(QString assetId, QString initialId, InfoPageFetch fetch,
                                             QObject* parent)
    : InfoDetailViewModelBase(std::move(assetId), std::move(initialId),
                              fetch ? std::move(fetch) : InfoPageFetch(&NoticeDetailMethods::getNoticeList), parent) {
  async::spawn(getList());
}

NoticeItem NoticeDetailViewModel::itemOf(const Json& element, const QString& assetId) {
  NoticeItem item;
  item.noticeId = textOf(element, "noticeId");
  item.title = textOf(element, "title");
  item.typeName = textOf(element, "typeName");
  item.time = textOf(element, "time");
  item.symbol = assetId;
  return item;
}

void NoticeDetailViewModel::clearItems() {
  _items.clear();
  _selected.reset();
}

void NoticeDetailViewModel::appendItems(const Json& list) {
  for (const Json& element : list) _items.push_back(itemOf(element, assetId()));
}

void NoticeDetailViewModel::selectOnFirstPage() {
  for (int i = 0; i < itemCount(); ++i) {
    if (_items[i].noticeId == initialId()) {
      tapItem(i);
      return;
    }
  }
  if (_selectedItem) {
    // Page 1 again: the row of the notice shown stays marked when it is still there.
    for (int i = 0; i < itemCount(); ++i) {
      if (sameNotice(_items[i], *_selectedItem)) _selected = i;
    }
    return;
  }
  if (!_items.empty()) tapItem(0);
}

void NoticeDetailViewModel::tapItem(int index) {
  if (index < 0 || index >= itemCount()) return;
  _selected = index;
  _selectedItem = _items[index];
  notifyListeners();
}

QString NoticeDetailViewModel::currentUrl() const {
  if (!_selectedItem) return {};
  const NoticeItem& n = *_selectedItem;
  return news_info::noticeUrl(config::Settings::generalWebUrl(), n.noticeId, n.title, n.typeName, n.time, n.symbol)
      .value_or(QString());
}

}  // namespace qorvi::module::quotes
