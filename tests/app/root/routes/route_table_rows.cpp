#include "route_table_rows.h"

namespace qorvi::config::test {

namespace {

struct Row {
  RouteRow r;
  Row& instant() { return r.instant = true, *this; }
  Row& trade() { return r.tradeLogin = true, *this; }
  Row& user() { return r.userLogin = true, *this; }
  Row& rotate(int value) { return r.rotate = value, *this; }
  Row& dev() { return r.development = true, *this; }
  Row& pending() { return r.pending = true, *this; }
};

constexpr bool Y = true;
constexpr bool N = false;

Row page(const char* module, const char* path, Args args, std::optional<const char*> description, bool handle) {
  RouteRow r;
  r.module = QString::fromUtf8(module);
  r.path = QString::fromUtf8(path);
  r.args = args;
  if (description) r.description = QString::fromUtf8(*description);
  r.handle = handle;
  return {r};
}

Row action(const char* module, const char* path, bool handle) {
  RouteRow r;
  r.module = QString::fromUtf8(module);
  r.path = QString::fromUtf8(path);
  r.kind = RowKind::action;
  r.handle = handle;
  return {r};
}

constexpr auto map = Args::map;
constexpr auto opt = Args::mapOrNone;
constexpr auto any = Args::any;
const std::nullopt_t none = std::nullopt;

std::vector<RouteRow> build() {
  const char* m2 = "/main2";
  const char* fn = "/function";
  const char* ua = "/userAccount";
  const char* qt = "/quotes";
  std::vector<Row> rows = {
      // "/main2"
      page(m2, "/", any, "首页", Y).instant(),
      page(m2, "/landing", any, "引导页", N).instant(),
      page(m2, "/landing_preview", any, "引导页预览", Y),
      page(m2, "/web_view", map, "H5", Y),
      page(m2, "/fundio_web_view", map, "出入金", N),
      page(m2, "/crpq_web_view", map, "CRPQ", N),
      page(m2, "/stealth_webView", map, "H5", N),
      page(m2, "/doc_detail_webview", map, "H5", Y),
      page(m2, "/search", opt, "搜索页", Y),
      page(m2, "/messages", any, "消息盒子", N),
      page(m2, "/settings", any, "设置页", Y),
      page(m2, "/aboutUs", any, "关于我们", Y),
      page(m2, "/develop_tools", any, "开发工具", Y).dev(),
      page(m2, "/l10n_config", any, "多语言配置", Y).dev(),
      page(m2, "/customer_support", any, "客服支持", N),
      page(m2, "/trade_asset_detail", any, "交易资产详情", N),
      action(m2, "/trade_page", Y),
      action(m2, "/trade_order_list", Y),
      action(m2, "/trade_history_list", Y),
      page(m2, "/trade_order_detail", map, "交易今日订单详情", Y),
      page(m2, "/trade_history_detail", map, "交易历史订单详情", N),
      action(m2, "/trade_exchange_rate", Y),
      action(m2, "/stockHandicap", N),
      page(m2, "/net_turnover_in_rank", opt, "沪深港净买入榜", Y),
      page(m2, "/change_rate_rank", opt, "沪深港涨幅榜", Y),
      page(m2, "/traded_rank", opt, "沪深港成交榜", Y),
      page(m2, "/shareholdings_rank", opt, "沪深港增持榜", Y),
      page(m2, "/message-notification", any, "消息通知", Y),
      page(m2, "/account-message", any, "账户消息通知", N),
      page(m2, "/system-message", any, "系统消息通知", N),
      page(m2, "/popularized-message", any, "推广消息通知", N),
      page(m2, "/account_rollover", map, "转仓记录", Y),
      page(m2, "/account_mystatement", map, "我的结单", Y),
      page(m2, "/extension-message", any, "推广消息", N),
      page(m2, "/ah_premium", any, "AH溢价榜", Y),
      page(m2, "/derivative", any, "轮证统计", Y),
      page(m2, "/pdfViewer", opt, "PDF", Y),
      page(m2, "/online-service", opt, "在线客服", N),
      page(m2, "/excelViewer", opt, "Excel", N),
      action(m2, "/update_currency", Y),
      action(m2, "/trading_session_intro", Y),
      // "/main"
      page("/main", "/", any, "首页", Y).instant(),
      // "/function"
      action(fn, "/fast_trade", N).trade(),
      action(fn, "/ipo_center", N),
      action(fn, "/trade_order_list", N).trade(),
      action(fn, "/trade_order_list_history", N).trade(),
      action(fn, "/account_rollover", N).trade(),
      action(fn, "/trade_page_grey_market", N).trade(),
      action(fn, "/selection_stock", N).trade(),
      action(fn, "/stock_invest", N).trade(),
      action(fn, "/tck", N).trade(),
      action(fn, "/edda", N).trade(),
      action(fn, "/crjjl", N).trade(),
      action(fn, "/exchange_currency", N).trade(),
      action(fn, "/refer_currency_rate", N),
      action(fn, "/capital_flow", N).trade(),
      action(fn, "/account_profile", N).trade(),
      action(fn, "/check_bcan", N),
      action(fn, "/activity_center", N),
      action(fn, "/quote_permission", N),
      action(fn, "/invite_user", N),
      action(fn, "/crpq", N),
      action(fn, "/my_statement", N).trade(),
      action(fn, "/manager_current_account", N).trade(),
      action(fn, "/logout_account", N),
      action(fn, "/business_processing", N).trade(),
      action(fn, "/deposit", N).trade(),
      action(fn, "/withdraw", N).trade(),
      action(fn, "/money-transfer-in", N).trade(),
      action(fn, "/moneyRate", Y).trade(),
      // "/example"
      page("/example", "/hook", any, none, N).dev(),
      page("/example", "/theme", any, none, N).dev(),
      page("/example", "/big-table", any, none, Y).dev(),
      page("/example", "/demo", any, none, N).dev(),
      page("/example", "/demo", any, none, N).dev(),
      page("/example", "/quote-demo", any, none, N).dev(),
      page("/example", "/model-provider", any, none, N).dev(),
      page("/example", "/test_controller", any, none, Y).dev(),
      action("/example", "/test_invoke", N).user().dev(),
      // "/userAccount"
      action(ua, "/user_login", Y),
      action(ua, "/account_login", Y),
      page(ua, "/region_list", map, "选择区号", Y),
      page(ua, "/login_verification", map, "短信验证码", N),
      page(ua, "/test_home", any, none, Y).dev(),
      page(ua, "/retrieve-account", any, "找回证券账户号码", N),
      page(ua, "/retrieve-account-otp", map, "找回证券账户验证码", Y),
      page(ua, "/retrieve-account-success", any, "找回证券账户成功", Y),
      page(ua, "/retrieve-account-password", map, "找回证券账户密码", Y),
      page(ua, "/retrieve-account-password-reset", any, "找回证券账户重设密码", Y),
      page(ua, "/retrieve-account-password-only_reset", map, "重设账户密码", Y),
      page(ua, "/retrieve-account-password-first-login", map, "证券账号首次登录强制修改密码", N),
      page(ua, "/update-account-info", map, "更新账户信息", Y),
      page(ua, "/user_mobile_phone", any, "用户手机号码", Y),
      page(ua, "/update_mobile_phone", map, "更换手机号码", Y),
      page(ua, "/user_info", any, "用户信息", Y),
      page(ua, "/personal_profile", any, none, Y),
      page(ua, "/account-unbind", any, "解绑账户", N),
      page(ua, "/account_manage", map, "账户管理", Y),
      page(ua, "/biometric_login_page", map, "生物识别登录", N),
      action(ua, "/bcan_page", Y),
      action(ua, "/bcan_agree_page", Y),
      // "/quotes"
      page(qt, "/asset_detail", map, "个股详情", Y),
      page(qt, "/grey_market_detail", map, none, Y),
      page(qt, "/asset_detail-fund_flow_details", map, "历史资金流向", N),
      page(qt, "/trade_detail_statistics", opt, "逐笔明细", N),
      page(qt, "/kline_detail", map, "k线横屏页", Y).instant().rotate(1),
      page(qt, "/profiles_split", map, "拆股合股明细", N),
      page(qt, "/profiles_info", map, "公司简介明细", N),
      page(qt, "/profiles_holders", map, "主要股东", N),
      page(qt, "/profiles_buyback", map, "公司回购明细", N),
      page(qt, "/profiles_dividends", map, "分红派息明细", N),
      page(qt, "/quote-etf", any, "ETF详情", Y),
      page(qt, "/all-hk-stock", map, "全部港股", Y),
      page(qt, "/hot-stock", map, "热门板块", N),
      page(qt, "/warrants-center", any, "轮证中心", Y),
      page(qt, "/warrants-search-result", map, "轮证中心搜索结果页", Y),
      page(qt, "/us-etf", opt, "US ETF列表", Y),
      page(qt, "/industry-concept-list", map, "行业概念列表", Y),
      page(qt, "/stock-ranking", map, "排行列表", Y),
      page(qt, "/finance_detail", map, "财报详情", N),
      // "/watchlist"
      page("/watchlist", "/watchgroup_manage", any, "自选分组管理", N),
      page("/watchlist", "/watchlist_landscape", opt, "自选横屏", Y).instant().rotate(1),
      page("/watchlist", "/watchlist_group_manage", map, "自选管理", Y),
      // "/ipo"
      page("/ipo", "/ipo_center", map, "IPO中心", Y),
      page("/ipo", "/ipo_detail", map, "新股详情", Y),
      page("/ipo", "/ipo_apply", map, "新股认购", Y),
      page("/ipo", "/ipo_record", any, "新股认购记录", Y),
      page("/ipo", "/ipo_record_detail", map, "新股认购详情", Y),
      page("/ipo", "/ipo_apply_confirm", map, "新股认购确认", Y),
      page("/ipo", "/ipo_apply_success", any, "新股认购提交成功", Y),
      page("/ipo", "/ipo_apply_fail", map, "新股认购提交失败", Y),
      page("/ipo", "/ipoBanner", opt, "新股banner", Y),
      // "/mine"
      page("/mine", "/themed-setting", any, "主题设置", Y),
      page("/mine", "/developer", any, "开发者选项", N).dev(),
  };
  std::vector<RouteRow> out;
  out.reserve(rows.size());
  for (auto& row : rows) out.push_back(std::move(row.r));
  return out;
}

}  // namespace

const std::vector<RouteRow>& routeRows() {
  static const std::vector<RouteRow> rows = build();
  return rows;
}

}  // namespace qorvi::config::test
