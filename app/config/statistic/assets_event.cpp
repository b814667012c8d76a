#include "app/config/statistic/assets_event.h"

#include "app/config/route_paths.h"
#include "app/config/statistic/event_description.h"

#include <iterator>

namespace qorvi::config::statistic {

using namespace Qt::StringLiterals;

namespace {

const std::vector<EventRow>& assetsEventTable() {
  static const std::vector<EventRow> rows = {
      {"clickAccountSetting", EventKind::fixed, u"main/assets"_qs, u"点击帐户设置"_qs, u"clickAccountSetting"_qs},
      {"clickAssetsMoneyRate", EventKind::operation, u"main/assets"_qs, u"点击利息的去还款"_qs, u"clickAssetsMoneyRate"_qs},
      {"assetsDetailSwitchTab", EventKind::parametrised, u"main/assets"_qs, u"资产明细tab切换"_qs, u"assetsDetailSwitchTab"_qs},
      {"clickRightFold", EventKind::fixed, u"main/assets"_qs, u"右侧股票详情展开收起"_qs, u"clickRightFold"_qs},
      {"clickAssetsDetailRefresh", EventKind::fixed, u"main/assets"_qs, u"我的帐户刷新按钮"_qs, u"clickAssetsDetailRefresh"_qs},
      {"toggleAssetsDetailHidden", EventKind::parametrised, u"main/assets"_qs, u"点击资产明细显示隐藏"_qs, u"toggleAssetsDetailHidden"_qs},
      {"clickMineAccountRefresh", EventKind::fixed, u"main/assets"_qs, u"我的帐户刷新按钮"_qs, u"clickMineAccountRefresh"_qs},
      {"toggleMineAccountHidden", EventKind::parametrised, u"main/assets"_qs, u"点击我的帐户显示隐藏"_qs, u"toggleMineAccountHidden"_qs},
      {"switchCurrency", EventKind::parametrised, u"main/assets"_qs, u"资产切换币种"_qs, u"switchCurrency"_qs},
      {"clickAccountCard", EventKind::parametrised, u"main/assets"_qs, u"点击帐户卡片"_qs, u"clickAccountCard"_qs},
      {"clickTopAccountMessage", EventKind::operation, u"trade_account"_qs, u"点击顶部交易账号，切换到资产tab"_qs, u"clickTopAccountMessage"_qs},
  };
  return rows;
}

const EventRow& assetsEventRow(const char* member) { return findRow(assetsEventTable(), member); }

}  // namespace

std::span<const EventRow> AssetsEvent::rows() { return assetsEventTable(); }

const ClickEventMessage& AssetsEvent::clickAccountSetting() {
  static const ClickEventMessage event = assetsEventRow("clickAccountSetting").event();
  return event;
}

ClickEventMessage AssetsEvent::clickAssetsMoneyRate() { return assetsEventRow("clickAssetsMoneyRate").event(); }

ClickEventMessage AssetsEvent::assetsDetailSwitchTab(const QString& title) {
  return assetsEventRow("assetsDetailSwitchTab").event(title);
}

const ClickEventMessage& AssetsEvent::clickRightFold() {
  static const ClickEventMessage event = assetsEventRow("clickRightFold").event();
  return event;
}

const ClickEventMessage& AssetsEvent::clickAssetsDetailRefresh() {
  static const ClickEventMessage event = assetsEventRow("clickAssetsDetailRefresh").event();
  return event;
}

ClickEventMessage AssetsEvent::toggleAssetsDetailHidden(bool shown) {
  return assetsEventRow("toggleAssetsDetailHidden").event(desc::boolText(shown, "show", "hidden"));
}

const ClickEventMessage& AssetsEvent::clickMineAccountRefresh() {
  static const ClickEventMessage event = assetsEventRow("clickMineAccountRefresh").event();
  return event;
}

ClickEventMessage AssetsEvent::toggleMineAccountHidden(bool shown) {
  return assetsEventRow("toggleMineAccountHidden").event(desc::boolText(shown, "show", "hidden"));
}

ClickEventMessage AssetsEvent::switchCurrency(const QString& valueName) {
  return assetsEventRow("switchCurrency").event(valueName);
}

ClickEventMessage AssetsEvent::clickAccountCard(const QString& accountNo) {
  return assetsEventRow("clickAccountCard").event(accountNo);
}

ClickEventMessage AssetsEvent::clickTopAccountMessage() { return assetsEventRow("clickTopAccountMessage").event(); }

}  // namespace qorvi::config::statistic
