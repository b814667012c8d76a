// What the news and announcement windows ask of the main window: one page of
// the security's list, through the groups "newsDetail" and "noticeDetail".
// Answers {"result": true, "list": [...]}, {"result": false}, or null when
// the main window could not be asked.
#pragma once

#include "json/json.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace qorvi::module::quotes {

class NewsDetailMethods final {
public:
  NewsDetailMethods() = delete;
  static QCoro::Task<Json> getNewsList(QString assetId, int pageNo);
};

class NoticeDetailMethods final {
public:
  NoticeDetailMethods() = delete;
  static QCoro::Task<Json> getNoticeList(QString assetId, int pageNo);
};

}  // namespace qorvi::module::quotes
