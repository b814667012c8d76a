// The main window's method groups behind the news and announcement windows:
// "newsDetail" ("news_list") and "noticeDetail" ("notice_list"), each taking
// {"assetId", "pageNo"} and answering {"result": true, "list": [...]} (an
// absent list answers []) or {"result": false}. Another name answers null.
#pragma once

#include "app/core/window/w_method_group.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace qorvi::module::self_select {

inline constexpr int kInfoDetailPageSize = 20;

class NewsDetailMethodGroup final : public window::WMethodGroup {
public:
  inline static const QString kGroup = QStringLiteral("newsDetail");
  inline static const QString kNewsList = QStringLiteral("news_list");
  inline static const QString kPath = QStringLiteral("/info/pageList");

  static void registerInMainWindow();
  // {"pageSize": 20, "pageNo", "assetIdList": [assetId], "typeList": [0 … 13]}.
  [[nodiscard]] static Json body(const QString& assetId, int pageNo);

  QCoro::Task<Json> onCall(qint64 fromWindowId, QString name, Json data) override;
};

class NoticeDetailMethodGroup final : public window::WMethodGroup {
public:
  inline static const QString kGroup = QStringLiteral("noticeDetail");
  inline static const QString kNoticeList = QStringLiteral("notice_list");

  static void registerInMainWindow();
  // "/v3/notice/list" for Hong Kong symbols, "/v1/notice/list" for the others.
  [[nodiscard]] static QString path(const QString& symbol);
  [[nodiscard]] static Json body(const QString& symbol, int pageNo);

  QCoro::Task<Json> onCall(qint64 fromWindowId, QString name, Json data) override;
};

}  // namespace qorvi::module::self_select
