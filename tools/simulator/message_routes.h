// The message centre's server as the simulator keeps it: messages per
// category code ("0" extension, "1" account, "2" system, "3" order), unread
// counts and scripted failures. Served on the API service:
//   /message/getUnreadMessageSummary/v2  POST -> {"unreadMsgSummaryList": [{"category",
//                                        "unreadCount", "publishTime", "content"}]}
//                                        (no "publishTime" / "content" for an empty category)
//   /message/getMessageList/v2           POST {"category", "pageNo", "pageSize"} ->
//                                        {"messageList", "totalPage", "totalCount"}
//   /message/getAnnounce                 POST -> the valid announcement {"id", "time",
//                                        "title", "content", "extras": {"startDisplayTime",
//                                        "endDisplayTime", "showType"}}, or null when there is
//                                        none; of a schedule, the first whose display window
//                                        has not ended (else the last)
// A list request without a known category or with a page number below 1 is
// refused with code "400". Seeded: 45 account, 20 order, 8 system messages,
// no extension messages; newest first; no announcement.
#pragma once

#include "json/json.h"
#include "simulator/http_reply.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <functional>

namespace qorvi::sim {

inline constexpr char kUnreadMessageSummaryPath[] = "/message/getUnreadMessageSummary/v2";
inline constexpr char kMessageListPath[] = "/message/getMessageList/v2";
inline constexpr char kAnnouncePath[] = "/message/getAnnounce";

class MessageBook final {
public:
  using RouteAdder = std::function<void(Service service, const QString& path, HttpHandler handler)>;

  MessageBook();

  // Replaces a category's messages (objects with "title", "content",
  // "publishTime", "externalLink"), newest first; its unread count follows
  // the number of messages unless set.
  void setMessages(const QString& category, const Json& list);
  // `count` messages titled "<category>-<i>", i from 1, a minute apart.
  void seed(const QString& category, int count);
  void setUnreadCount(const QString& category, int count);
  // Which paging keys the list answers carry (both by default).
  void setTotals(bool totalPage, bool totalCount);
  // Forces "totalPage" to a value (null: computed).
  void setTotalPage(const Json& totalPage);
  // Page `pageNo` of `category` answers with a failure envelope until cleared.
  void failPage(const QString& category, int pageNo, bool fail = true);
  void failSummary(bool fail);
  // The announcement every window's notice strip shows, served as it is
  // whatever its times; null for none.
  void setAnnouncement(const Json& announcement) { _announcements = Json::array({announcement}); }
  // Announcements one after the other (see the route above).
  void setAnnouncements(const Json& list) { _announcements = list.is_array() ? list : Json::array(); }
  // An announcement shown from `startMs` to `endMs` (ms since the epoch);
  // `showType` "2" scrolls, anything else is the plain form.
  [[nodiscard]] static Json announcement(const QString& id, const QString& title, const QString& content,
                                         qint64 startMs, qint64 endMs, const QString& showType = QStringLiteral("1"));
  // The demo's run: a plain announcement for its first ten minutes, then a
  // scrolling one for a week.
  void seedDemoAnnouncements(qint64 nowMs);
  // What the route answers at `nowMs`.
  [[nodiscard]] Json validAnnouncement(qint64 nowMs) const;

  [[nodiscard]] HttpReply summary(const RecordedRequest& request) const;
  [[nodiscard]] HttpReply list(const RecordedRequest& request) const;

  void install(const RouteAdder& add);

private:
  QHash<QString, Json> _messages;
  QHash<QString, int> _unread;
  QSet<QString> _failedPages;
  Json _announcements = Json::array();
  bool _failSummary = false;
  bool _totalPage = true;
  bool _totalCount = true;
  Json _forcedTotalPage;
};

}  // namespace qorvi::sim
