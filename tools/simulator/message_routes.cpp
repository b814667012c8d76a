#include "simulator/message_routes.h"

#include "clock/clock.h"

#include <QDateTime>

namespace qorvi::sim {

namespace {

const QStringList kCategories = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};

QString pageKey(const QString& category, int pageNo) { return category + QLatin1Char('/') + QString::number(pageNo); }

}  // namespace

MessageBook::MessageBook() {
  for (const QString& c : kCategories) _messages.insert(c, Json::array());
  seed(QStringLiteral("1"), 45);
  seed(QStringLiteral("3"), 20);
  seed(QStringLiteral("2"), 8);
}

void MessageBook::setMessages(const QString& category, const Json& list) {
  _messages.insert(category, list.is_array() ? list : Json::array());
}

void MessageBook::seed(const QString& category, int count) {
  Json list = Json::array();
  const qint64 newest = QDateTime(QDate(2026, 12, 1), QTime(9, 30)).toMSecsSinceEpoch();
  for (int i = 1; i <= count; ++i) {
    const std::string title = (category + QLatin1Char('-') + QString::number(i)).toStdString();
    list.push_back(Json{{"title", title}, {"content", "message " + title}, {"publishTime", newest - (i - 1) * 60000}});
  }
  setMessages(category, list);
}

void MessageBook::setUnreadCount(const QString& category, int count) { _unread.insert(category, count); }

void MessageBook::setTotals(bool totalPage, bool totalCount) {
  _totalPage = totalPage;
  _totalCount = totalCount;
}

void MessageBook::setTotalPage(const Json& totalPage) { _forcedTotalPage = totalPage; }

void MessageBook::failPage(const QString& category, int pageNo, bool fail) {
  if (fail) {
    _failedPages.insert(pageKey(category, pageNo));
  } else {
    _failedPages.remove(pageKey(category, pageNo));
  }
}

void MessageBook::failSummary(bool fail) { _failSummary = fail; }

HttpReply MessageBook::summary(const RecordedRequest&) const {
  if (_failSummary) return HttpReply::failure(QStringLiteral("500"), QStringLiteral("summary unavailable"));
  Json entries = Json::array();
  for (const QString& c : kCategories) {
    const Json& list = _messages.value(c);
    Json entry{{"category", c.toStdString()}, {"unreadCount", _unread.value(c, int(list.size()))}};
    if (!list.empty()) {
      entry["publishTime"] = list[0].value("publishTime", Json(nullptr));
      entry["content"] = list[0].value("content", Json(nullptr));
    }
    entries.push_back(std::move(entry));
  }
  return HttpReply::success(Json{{"unreadMsgSummaryList", entries}});
}

HttpReply MessageBook::list(const RecordedRequest& request) const {
  const std::optional<Json> body = request.json();
  const auto field = [&](const char* key) { return body && body->is_object() ? body->value(key, Json(nullptr)) : Json(); };
  const Json category = field("category");
  const Json pageNo = field("pageNo");
  const Json pageSize = field("pageSize");
  if (!category.is_string() || !kCategories.contains(json::qstr(category)) || !pageNo.is_number_integer() ||
      pageNo.get<int>() < 1 || !pageSize.is_number_integer() || pageSize.get<int>() < 1) {
    return HttpReply::failure(QStringLiteral("400"), QStringLiteral("bad message list request"));
  }
  const QString code = json::qstr(category);
  const int page = pageNo.get<int>();
  const int size = pageSize.get<int>();
  if (_failedPages.contains(pageKey(code, page))) {
    return HttpReply::failure(QStringLiteral("500"), QStringLiteral("message page unavailable"));
  }
  const Json& all = _messages.value(code);
  const int total = int(all.size());
  Json slice = Json::array();
  for (int i = (page - 1) * size; i < std::min(total, page * size); ++i) slice.push_back(all[std::size_t(i)]);
  Json out{{"messageList", slice}};
  if (_totalPage) out["totalPage"] = _forcedTotalPage.is_null() ? Json((total + size - 1) / size) : _forcedTotalPage;
  if (_totalCount) out["totalCount"] = total;
  return HttpReply::success(out);
}

void MessageBook::install(const RouteAdder& add) {
  add(Service::api, QLatin1String(kUnreadMessageSummaryPath), [this](const RecordedRequest& r) { return summary(r); });
  add(Service::api, QLatin1String(kMessageListPath), [this](const RecordedRequest& r) { return list(r); });
  add(Service::api, QLatin1String(kAnnouncePath), [this](const RecordedRequest&) {
    return HttpReply::success(validAnnouncement(clock::defaultClock().msSinceEpoch()));
  });
}

Json MessageBook::announcement(const QString& id, const QString& title, const QString& content, qint64 startMs,
                               qint64 endMs, const QString& showType) {
  return Json{{"id", id.toStdString()},
              {"time", startMs},
              {"title", title.toStdString()},
              {"content", content.toStdString()},
              {"extras", {{"startDisplayTime", startMs}, {"endDisplayTime", endMs}, {"showType", showType.toStdString()}}}};
}

void MessageBook::seedDemoAnnouncements(qint64 nowMs) {
  constexpr qint64 kMinute = 60 * 1000;
  const qint64 switchAt = nowMs + 10 * kMinute;
  setAnnouncements(Json::array(
      {announcement(QStringLiteral("demo-maintenance"), QStringLiteral("系统维护通知"),
                    QStringLiteral("本周六 02:00–06:00 系统维护，期间暂停交易与资金存取服务，请提前做好安排。"),
                    nowMs - kMinute, switchAt),
       announcement(QStringLiteral("demo-holiday"), QStringLiteral("港股假期安排"),
                    QStringLiteral("圣诞节及元旦期间港股交易时间有所调整：12月24日及12月31日只设半日市，"
                                   "12月25日、26日及1月1日休市；美股12月25日及1月1日休市。请留意资金交收安排。"),
                    switchAt, switchAt + 7 * 24 * 60 * kMinute, QStringLiteral("2"))}));
}

Json MessageBook::validAnnouncement(qint64 nowMs) const {
  if (_announcements.empty()) return nullptr;
  if (_announcements.size() == 1) return _announcements.front();
  for (const Json& a : _announcements) {
    const Json extras = a.is_object() ? a.value("extras", Json::object()) : Json::object();
    const Json end = extras.is_object() ? extras.value("endDisplayTime", Json()) : Json();
    if (end.is_number_integer() && end.get<qint64>() > nowMs) return a;
  }
  return _announcements.back();
}

}  // namespace qorvi::sim
