#include "app/module/quotes/pages/self_select/news_detail_methods.h"

#include "app/module/utils/function/account_record_query.h"
#include "app/module/utils/self_select/news_detail_method_group.h"

#include <memory>

namespace qorvi::module::quotes {

using self_select::NewsDetailMethodGroup;
using self_select::NoticeDetailMethodGroup;

QCoro::Task<Json> NewsDetailMethods::getNewsList(QString assetId, int pageNo) {
  QCoro::Task<Json> asked =
      function::callMainWindowGroup(std::make_shared<NewsDetailMethodGroup>(), NewsDetailMethodGroup::kGroup,
                                    NewsDetailMethodGroup::kNewsList,
                                    Json{{"pageNo", pageNo}, {"assetId", assetId.toStdString()}});
  co_return co_await std::move(asked);
}

QCoro::Task<Json> NoticeDetailMethods::getNoticeList(QString assetId, int pageNo) {
  QCoro::Task<Json> asked =
      function::callMainWindowGroup(std::make_shared<NoticeDetailMethodGroup>(), NoticeDetailMethodGroup::kGroup,
                                    NoticeDetailMethodGroup::kNoticeList,
                                    Json{{"pageNo", pageNo}, {"assetId", assetId.toStdString()}});
  co_return co_await std::move(asked);
}

}  // namespace qorvi::module::quotes
