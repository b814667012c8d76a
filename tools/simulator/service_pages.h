// Stand-ins for the broker's service web pages that the function centre
// opens in web windows, each a real-looking page that shows what its address
// carried:
//   web  /static/general/ex_rate          reference exchange rates
//   web  /static/general/capital          the account's capital flow
//   web  /static/general/rollover_record  rollover records
//   web  /static/general/my_statement     statements
//   web  /static/general/marker_order_explain        the order types explained
//   web  /static/general/quote_authority_center      the quote levels held and offered,
//                                         the "type" market's first
//   web  /static/general/activity         the activity centre
//   web  /static/general/trade/us_trading_session_intro
//                                         the US sessions; "usTradeAfterTimeSwitch"
//                                         "true" ends the extended one at 19:45
//   web  /static/profile/home             the personal profile; refuses (403)
//                                         without a "token", reads "locale"
//   web  /static/exchange/list            currency exchange for "accountNo"
//   web  /static/selection/list           the stock screener for "accountNo"
//   web  /static/funds/desk_home          the fund home; counts the app's
//                                         "onAppWebViewPostMessage" events
//   ods  /mobile/                         the business pages by hash route
//                                         ("#/business/11001", ...), showing
//                                         the hash query's parameters one by one
//   customer /cis/                        the customer portal
//   web  /static/docs/test.pdf            the developer options' test PDF
//   web  /static/dev/test_site, /static/dev/shop, /static/general/ghost/launch_activity,
//        /xfaas-api/hkapp/download        the developer tools' test pages
// The server sees no hash: the ODS page reads its route in the browser.
#pragma once

namespace qorvi::sim {

class Simulator;

inline constexpr char kTestPdfPath[] = "/static/docs/test.pdf";
inline constexpr char kDevTestSitePath[] = "/static/dev/test_site";
inline constexpr char kDevShopSitePath[] = "/static/dev/shop";
inline constexpr char kDevLaunchActivityPath[] = "/static/general/ghost/launch_activity";
inline constexpr char kDevDownloadPath[] = "/xfaas-api/hkapp/download";

void installServicePages(Simulator& sim);

}  // namespace qorvi::sim
