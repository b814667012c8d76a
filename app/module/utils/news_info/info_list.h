// What the news, announcement and research lists share: the state of one
// paged list (page, status, rows), its frame, and the steps around one
// request (a 125 ms pause on the injectable clock whatever the outcome; a
// failure keeps the rows and the page; a missing payload ends the list
// without touching them; then one update of status, page and rows).
//
// A refresh supersedes the fetch in flight: the older answer then changes
// nothing. Answers after the list is gone touch nothing.
#pragma once

#include "app/module/utils/news_info/listview_wrapper.h"
#include "async/delay.h"
#include "async/generation.h"
#include "async/lifetime.h"
#include "json/json.h"

#include <QObject>
#include <QPointer>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace qorvi::module::news_info {

inline constexpr int kInfoPageSize = 20;

// A member of an answer object, null when absent.
inline const Json& infoMember(const Json& object, const char* key) {
  static const Json none;
  const auto it = object.find(key);
  return it == object.end() ? none : *it;
}

// A member that must be a text; throws std::invalid_argument otherwise.
inline QString infoRequiredText(const Json& object, const char* key) {
  const Json& v = infoMember(object, key);
  if (!v.is_string()) throw std::invalid_argument(std::string(key) + " is not a text");
  return json::qstr(v);
}

// An id of any JSON kind as text ("null" when missing).
inline QString infoIdText(const Json& v) {
  if (v.is_null()) return QStringLiteral("null");
  if (v.is_string()) return json::qstr(v);
  return QString::fromStdString(v.dump());
}
inline constexpr std::chrono::milliseconds kInfoAnswerPause{125};
inline constexpr int kInfoCaptureIndex = 6000;

// One answer as the list reads it; nullopt payload: the answer had none.
template <class Item>
struct InfoPage {
  std::vector<Item> rows;
  PagingStatus status = PagingStatus::noMore;
  int page = 1;
};

template <class Item>
class InfoList : public QObject {
public:
  using Frame = ListViewWrapper<Item>;
  using ResultCallback = ListViewWrapperBase::ResultCallback;

  [[nodiscard]] const QString& symbol() const { return _symbol; }
  [[nodiscard]] std::optional<int> page() const { return _page; }
  [[nodiscard]] PagingStatus status() const { return _status; }
  [[nodiscard]] const std::vector<Item>& items() const { return _items; }
  // The frame the host places (a sliver section); this list is its child.
  [[nodiscard]] Frame* frame() const { return _frame; }

protected:
  InfoList(QString symbol, std::optional<int> firstPage) : _symbol(std::move(symbol)), _page(firstPage) {}

  // Makes the frame (which asks for the first page at once) and moves under it.
  void makeFrame(typename ListViewWrapperBase::Options options, typename Frame::PaintedRows rows, qreal rowExtent) {
    options.status = _status;
    options.fetch = [this](bool refresh, ResultCallback onResult) { return fetchData(refresh, std::move(onResult)); };
    _frame = new Frame(_items, std::move(options), std::move(rows),
                       [rowExtent](const Item&, int) { return rowExtent; });
    setParent(_frame);
  }

  // The request of one page; nullopt when the answer carries no payload.
  // Throws (or fails) for an answer that does not read.
  virtual QCoro::Task<std::optional<InfoPage<Item>>> request(int pageNo) = 0;
  // The page number to ask for.
  [[nodiscard]] virtual int pageToAsk(bool refresh) const = 0;

public:
  QCoro::Task<PagingStatus> fetchData(bool refresh, ResultCallback onResult = {}) {
    if (refresh) _fetches.invalidate();
    const std::uint64_t current = _fetches.current();
    const async::Alive alive = async::guard(this);
    std::optional<InfoPage<Item>> answer;
    bool failed = false;
    try {
      QCoro::Task<std::optional<InfoPage<Item>>> sent = request(pageToAsk(refresh));
      answer = co_await std::move(sent);
    } catch (...) {
      failed = true;
    }
    co_await async::delay(kInfoAnswerPause);
    if (!alive || _fetches.current() != current) co_return PagingStatus::failed;
    if (failed) {
      _status = PagingStatus::failed;
    } else if (!answer) {
      _status = PagingStatus::noMore;
    } else {
      _status = answer->status;
      _page = answer->page;
      if (refresh) _items.clear();
      for (Item& row : answer->rows) _items.push_back(std::move(row));
    }
    if (_frame) _frame->update(_items, _status);
    const PagingStatus status = _status;
    if (onResult) onResult(status, !_items.empty());
    co_return status;
  }

  // The frame's reload (the detail page's refresh through the list's key).
  QCoro::Task<bool> reload() {
    if (!_frame) co_return false;
    co_return co_await _frame->loadData();
  }

protected:
  QString _symbol;
  std::optional<int> _page;
  PagingStatus _status = PagingStatus::idle;
  std::vector<Item> _items;
  QPointer<Frame> _frame;
  async::Generation _fetches;
};

}  // namespace qorvi::module::news_info
