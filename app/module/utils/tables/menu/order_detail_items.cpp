// The order-detail entries of the order tables' row menus.
#include "app/module/utils/tables/menu/fund_order_detail_window.h"
#include "app/module/utils/tables/menu/menu_util.h"
#include "app/providers/l10n/l10n.h"
#include "app_core/log/qorv_log.h"
#include "async/spawn.h"

#include <QPointer>
#include <QWidget>

namespace qorvi::module {

namespace {

MenuUtil::OrderDetailOpeners& detailOpeners() {
  static MenuUtil::OrderDetailOpeners installed;
  return installed;
}

}  // namespace

void MenuUtil::setOrderDetailOpeners(OrderDetailOpeners openers) { detailOpeners() = std::move(openers); }

void MenuUtil::openTodayOrderDetail(const QString& orderNo) {
  if (!detailOpeners().today) {
    app_core::QORVLog::warning(QStringLiteral("menu: no order detail window to open for %1").arg(orderNo));
    return;
  }
  detailOpeners().today(orderNo);
}

void MenuUtil::openHistoryOrderDetail(const Json& order) {
  if (!detailOpeners().history) {
    app_core::QORVLog::warning(QStringLiteral("menu: no history order detail window to open"));
    return;
  }
  detailOpeners().history(order);
}

menu::DTMenuItem MenuUtil::createTodayOrderDetailItem(QWidget* context, const QString& orderNo) {
  menu::DTMenuItem item;
  item.title = l10n::L10n::of(context).menu_item_order_detail();
  item.willCloseDialog = true;
  item.onItemTap = [orderNo] { openTodayOrderDetail(orderNo); };
  return item;
}

menu::DTMenuItem MenuUtil::createHistoryOrderDetailItem(QWidget* context, const Json& order) {
  menu::DTMenuItem item;
  item.title = l10n::L10n::of(context).menu_item_order_detail();
  item.willCloseDialog = true;
  item.onItemTap = [order] { openHistoryOrderDetail(order); };
  return item;
}

menu::DTMenuItem MenuUtil::createFundOrderDetailItem(QWidget* context, const QString& serialNo, const QString& isin) {
  menu::DTMenuItem item;
  item.title = l10n::L10n::of(context).quotes_table_header_fund_order_detail();
  item.willCloseDialog = true;
  item.onItemTap = [where = QPointer<QWidget>(context), serialNo, isin] {
    async::spawn(FundOrderDetailWindow::show(where, serialNo, isin));
  };
  return item;
}

}  // namespace qorvi::module
