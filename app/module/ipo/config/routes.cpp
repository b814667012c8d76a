#include "app/module/ipo/config/routes.h"

#include "app/module/ipo/models/ipo_offering_info.h"
#include "app/module/ipo/pages/ipo_center/ipo_center_page.h"
#include "app/module/ipo/pages/ipo_detail/ipo_detail_page.h"
#include "app/module/ipo/pages/ipo_offering/ipo_commit_fail.h"
#include "app/module/ipo/pages/ipo_offering/ipo_commit_success.h"
#include "app/module/ipo/pages/ipo_offering/ipo_offering_confirm_page.h"
#include "app/module/ipo/pages/ipo_offering/ipo_offering_page.h"
#include "app/module/ipo/pages/ipo_record/ipo_record_detail.h"
#include "app/module/ipo/pages/ipo_record/ipo_record_page.h"
#include "app/module/ipo/window_info.h"
#include "app/module/utils/webview/in_app/web_view_page.h"
#include "app/quote/ipo/available_item.h"

namespace qorvi::module::ipo {

namespace {

controller::PageOptions described(const char* description, controller::ArgumentKind arguments) {
  controller::PageOptions options;
  options.description = QString::fromUtf8(description);
  options.arguments = arguments;
  return options;
}

}  // namespace

RouterList::RouterList() {
  using controller::ArgumentKind;
  using controller::RouteArguments;
  ipoCenter = define(
      QStringLiteral("/ipo_center"),
      [](QWidget* parent, const RouteArguments& arguments) {
        return new IpoCenterPage(ipoCenterTab(arguments.getOrNull<qint64>(QStringLiteral("tabIndex"))), parent);
      },
      described("IPO中心", ArgumentKind::map));
  ipoDetail = define(
      QStringLiteral("/ipo_detail"),
      [](QWidget* parent, const RouteArguments& arguments) {
        QString assetId = arguments.get<QString>(QStringLiteral("assetId"));
        std::optional<QString> name = arguments.getOrNull<QString>(QStringLiteral("name"));
        auto item = arguments.getOrNull<quote::ipo::AvailableItem>(QStringLiteral("availableItem"));
        return new IpoDetailPage(std::move(assetId), false, std::move(name), std::move(item), parent);
      },
      described("新股详情", ArgumentKind::map));
  // The subscription and the chosen subscription are taken only as the values
  // the form and the IPO window build in this process: a link or a page's
  // bridge hands in maps and texts, which fail here, and nothing converts them.
  ipoApply = define(
      QStringLiteral("/ipo_apply"),
      [](QWidget* parent, const RouteArguments& arguments) {
        QString stockCode = arguments.get<QString>(QStringLiteral("stockCode"));
        auto item = arguments.get<quote::ipo::AvailableItem>(QStringLiteral("availableItem"));
        return new IpoOfferingPage(std::move(stockCode), std::move(item), parent);
      },
      described("新股认购", ArgumentKind::map));
  ipoRecord = define(
      QStringLiteral("/ipo_record"),
      [](QWidget* parent, const RouteArguments&) { return new IpoRecordPage(parent); },
      described("新股认购记录", ArgumentKind::any));
  ipoRecordDetail = define(
      QStringLiteral("/ipo_record_detail"),
      [](QWidget* parent, const RouteArguments& arguments) {
        QString orderNumber = arguments.get<QString>(QStringLiteral("orderNumber"));
        QString stockName = arguments.get<QString>(QStringLiteral("stockName"));
        QString stockCode = arguments.get<QString>(QStringLiteral("stockCode"));
        return new IpoRecordDetail(std::move(orderNumber), std::move(stockCode), std::move(stockName), true, parent);
      },
      described("新股认购详情", ArgumentKind::map));
  ipoApplyConfirm = define(
      QStringLiteral("/ipo_apply_confirm"),
      [](QWidget* parent, const RouteArguments& arguments) {
        auto info = arguments.get<IpoOfferingInfo>(QStringLiteral("offeringInfo"));
        return new IpoOfferingConfirmPage(std::move(info), parent);
      },
      described("新股认购确认", ArgumentKind::map));
  ipoApplySuccess = define(
      QStringLiteral("/ipo_apply_success"),
      [](QWidget* parent, const RouteArguments&) { return new IpoCommitSuccess(parent); },
      described("新股认购提交成功", ArgumentKind::any));
  ipoApplyFail = define(
      QStringLiteral("/ipo_apply_fail"),
      [](QWidget* parent, const RouteArguments& arguments) {
        return new IpoCommitFail(arguments.get<QString>(QStringLiteral("reasonMsg")), parent);
      },
      described("新股认购提交失败", ArgumentKind::map));

  ipoBanner = define(
      QStringLiteral("/ipoBanner"),
      [](QWidget* parent, const controller::RouteArguments& arguments) {
        webview::WebViewPageOptions options;
        options.title = arguments.get<QString>(QStringLiteral("webTitle"));
        options.url = arguments.get<QString>(QStringLiteral("webUrl"));
        return new webview::WebViewPage(std::move(options), parent);
      },
      described("新股banner", ArgumentKind::mapOrNone));
}

}  // namespace qorvi::module::ipo
