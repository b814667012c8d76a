#include "app/providers/dynamic_config/config_new/default_configs.h"

#include "app/config/deployment_settings.h"

#include <QRegularExpression>
#include <QStringList>

namespace qorvi::providers {

namespace {

// A group row has no link: its three texts are the group's names.
struct Row {
  const char8_t* function;
  const char8_t* image;
  const char8_t* titleHans;
  const char8_t* titleHant;
  const char8_t* titleUs;
  const char8_t* descHans;
  const char8_t* descHant;
  const char8_t* descUs;
};

// clang-format off
constexpr Row kRows[] = {
    {nullptr, nullptr, u8"股票", u8"股票", u8"Stock", nullptr, nullptr, nullptr},
    {u8"fast_trade", u8"trade_entry_ksjy", u8"快捷交易", u8"快捷交易", u8"Fast Trade", u8"进行便捷交易", u8"進行便捷交易", u8"Conduct convenient transactions"},
    {u8"ipo_center", u8"trade_entry_xgrg", u8"新股认购", u8"新股認購", u8"IPO", u8"玩转港股IPO打新", u8"玩轉港股IPO打新", u8"convenient HongKong IPO"},
    {u8"trade_order_list", u8"trade_entry_jrdd", u8"今日订单", u8"今日訂單", u8"Today's order", u8"查询当前交易订单", u8"查詢當前交易訂單", u8"Search Today Order"},
    {u8"trade_order_list_history", u8"trade_entry_more", u8"历史订单", u8"歷史訂單", u8"Historical orders", u8"查询历史交易订单", u8"查詢歷史交易訂單", u8"Search History Order"},
    {u8"account_rollover", u8"trade_entry_zcjl", u8"转仓记录", u8"轉倉記錄", u8"Transfer Records", u8"转入转出记录查询", u8"轉入轉出記錄查詢", u8"Search RollOver Record"},
    {u8"trade_page_grey_market", u8"trade_entry_grey_market", u8"暗盘交易", u8"暗盤交易", u8"Grey market trading", u8"暗盘是新股的风向标", u8"暗盤是新股的風向標", u8"The dark market is a bellwether for new shares"},
    {u8"selection_stock", u8"trade_entry_xgxx", u8"选股选息", u8"選股選息", u8"Stock selection and dividend selection", u8"自由选择股票或股息", u8"自由選擇股票或股息", u8"Free choice of stocks or dividends"},
    {u8"stock_invest", u8"function_stock_invest", u8"股票定投", u8"股票定投", u8"Stock order vote", u8"定期定额自动定投", u8"定期定額自動定投", u8"Subscribe to stocks and enjoy compound interest"},
    {nullptr, nullptr, u8"资金", u8"資金", u8"Capital", nullptr, nullptr, nullptr},
    {u8"deposit", u8"trade_entry_deposit", u8"存款", u8"存款", u8"Deposit", u8"存入资金", u8"存入資金", u8"Cash In"},
    {u8"withdraw", u8"trade_entry_withdraw", u8"提款", u8"提款", u8"Withdraw", u8"提取资金", u8"提取資金", u8"Cash Out"},
    {u8"edda", u8"trade_entry_edda", u8"eDDA", u8"eDDA", u8"eDDA", u8"FPS转数快快速入金", u8"FPS轉數快快速入金", u8"eDDA"},
    {u8"money-transfer-in", u8"trade_entry_zijinneizhuan", u8"资金内转", u8"資金內轉", u8"Internal transfer of funds", u8"跨账号资金划拨", u8"跨帳號資金劃撥", u8"Cross account fund transfer"},
    {u8"exchange_currency", u8"trade_entry_currency_exchange", u8"货币兑换", u8"貨幣兌換", u8"currency exchange", u8"自助兑换、方便快捷", u8"自助兌換、方便快捷", u8"Self-service exchange, convenient and fast"},
    {u8"crjjl", u8"trade_entry_crjjl", u8"出入金记录", u8"出入金記錄", u8"Deposit and withdrawal records", u8"提/存款记录", u8"提/存款記錄", u8"Cash Inout Record"},
    {u8"refer_currency_rate", u8"trade_entry_ckhl", u8"参考汇率", u8"參考匯率", u8"reference exchange rate", u8"货币汇率仅供参考", u8"貨幣匯率僅供參考", u8"Currency exchange rate"},
    {u8"capital_flow", u8"trade_entry_capital_flow", u8"资金流水", u8"資金流水", u8"Capital flow", u8"查看资金流水记录", u8"查看資金流水記錄", u8"View capital flow history"},
    {nullptr, nullptr, u8"账户", u8"賬戶", u8"Account", nullptr, nullptr, nullptr},
    {u8"account_profile", u8"trade_entry_account_profile", u8"个人资料", u8"個人資料", u8"personal information", u8"查询个人账户信息", u8"查詢個人賬戶信息", u8"Search Person Profile"},
    {u8"check_bcan", u8"trade_entry_hkidr", u8"港股实名制", u8"港股實名制", u8"Hong Kong stocks real-name system", u8"港股实名制", u8"港股實名制", u8"HKIDR"},
    {u8"activity_center", u8"trade_entry_activity_center", u8"活动中心", u8"活動中心", u8"activity Center", u8"限时活动抢先看", u8"限時活動搶先看", u8"Activity Center"},
    {u8"quote_permission", u8"trade_entry_quote_permission", u8"我的行情", u8"我的行情", u8"my quotes", u8"开通高级行情权限", u8"開通高級行情權限", u8"My Permission"},
    {u8"invite_user", u8"trade_entry_invite", u8"在线开户", u8"在線開戶", u8"Open an account online", u8"7x24小时在线开户", u8"7x24小時在線開戶", u8"7x24 OpenAccount Online"},
    {u8"crpq", u8"trade_entry_fxcp", u8"风险测评", u8"風險測評", u8"Risk assessment", u8"在线风险评估", u8"在線風險評估", u8"CRPQ"},
    {u8"my_statement", u8"trade_entry_statement", u8"我的结单", u8"我的結單", u8"my statement", u8"查询日/月结单", u8"查詢日/月結單", u8"Search My Statement"},
    {u8"manager_current_account", u8"trade_entry_account_set", u8"账户设置", u8"賬戶設置", u8"account settings", u8"证券交易账户设置", u8"證券交易賬戶設置", u8"Account Setting"},
    {u8"logout_account", u8"trade_entry_account_logout", u8"退出", u8"退出", u8"sign out", u8"退出证券账户", u8"退出證券賬戶", u8"Logout"},
    {nullptr, nullptr, u8"业务办理", u8"業務辦理", u8"Business processing", nullptr, nullptr, nullptr},
    {u8"business_processing", u8"trade_entry_business_processing", u8"业务办理", u8"業務辦理", u8"Business processing", u8"提供账户激活、客户资料更改等功能", u8"提供帳戶激活、客戶資料更改等功能", u8"Account activation and Customer information modification"},
};
// clang-format on

std::string text(const char8_t* s) { return std::string(reinterpret_cast<const char*>(s)); }

Json entry(const Row& r) {
  const std::string icon = "assets://assets/images/" + text(r.image) + ".png";
  return Json{{"routeType", "1"},
              {"routeLink", "qorv://invoke/function/" + text(r.function)},
              {"darkImgUrl", icon},
              {"lightImgUrl", icon},
              {"titleHans", text(r.titleHans)},
              {"titleHant", text(r.titleHant)},
              {"titleUs", text(r.titleUs)},
              {"descHans", text(r.descHans)},
              {"descHant", text(r.descHant)},
              {"descUs", text(r.descUs)},
              {"darkImgType", "png"},
              {"lightImgType", "png"}};
}

// "tel:" and the number's digits (a leading "+" kept).
QString telLink(const QString& number) {
  QString digits = number;
  digits.remove(QRegularExpression(QStringLiteral("[^0-9+]")));
  return QStringLiteral("tel:") + digits;
}

QString link(const QString& shown, const QString& target) {
  return u'[' + shown + QStringLiteral("](") + target + u')';
}

// Heading lines, each followed by its link (or the address), blank lines between.
QString contactMarkdown(const QStringList& headings, const QString& complaintLinkTitle,
                        const config::DeploymentSettings& s) {
  using V = config::DeploymentSettings::Value;
  const auto phone = [&](V v) { return link(s.value(v), telLink(s.value(v))); };
  const auto mail = [&](V v) { return link(s.value(v), QStringLiteral("mailto:") + s.value(v)); };
  const QStringList bodies = {phone(V::customerServicePhone), phone(V::contactMainlandPhone),
                              phone(V::contactNightTradingPhone), mail(V::contactEmail),
                              s.value(V::contactAddress), phone(V::contactComplaintPhone),
                              mail(V::contactComplaintEmail)};
  QStringList parts;
  for (qsizetype i = 0; i < headings.size(); ++i) {
    parts << QStringLiteral("### ") + headings[i] + u'\n' + bodies[i];
  }
  parts << link(complaintLinkTitle, s.value(V::complaintDocumentUrl));
  return parts.join(QStringLiteral("\n\n"));
}

}  // namespace

Json defaultSwitchConfig() { return Json{{"status", 0}}; }

Json defaultFunctionList() {
  Json groups = Json::array();
  for (const Row& r : kRows) {
    if (!r.function) {
      groups.push_back(Json{{"nameHans", text(r.titleHans)},
                            {"nameHant", text(r.titleHant)},
                            {"nameUs", text(r.titleUs)},
                            {"entryList", Json::array()}});
      continue;
    }
    groups.back()["entryList"].push_back(entry(r));
  }
  return groups;
}

Json defaultContactUsInfo(const config::DeploymentSettings& settings) {
  const QString hans = contactMarkdown({QStringLiteral("服务热线"), QStringLiteral("中国内地"), QStringLiteral("夜间交易电话"),
                                        QStringLiteral("电邮"), QStringLiteral("地址"), QStringLiteral("投诉热线"),
                                        QStringLiteral("投诉电邮")},
                                       QStringLiteral("披露涉及投诉处理时间"), settings);
  const QString hant = contactMarkdown({QStringLiteral("服務熱線"), QStringLiteral("中國內地"), QStringLiteral("夜間交易電話"),
                                        QStringLiteral("電郵"), QStringLiteral("地址"), QStringLiteral("投訴熱線"),
                                        QStringLiteral("投訴電郵")},
                                       QStringLiteral("披露涉及投訴處理時間"), settings);
  return Json{{"titleHans", "联系我们"},         {"titleHant", "聯繫我們"},
              {"titleUs", "contact us"},        {"contentMdHans", json::str(hans)},
              {"contentMdHant", json::str(hant)}, {"contentMdUs", json::str(hant)}};
}

}  // namespace qorvi::providers
