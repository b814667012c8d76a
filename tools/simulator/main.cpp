// qorvi-simulator: the simulated broker on its own, for the local demo.
//
//   qorvi-simulator --state-dir DIR [--seed N] [--no-mqtt] [--parent-pid PID] [--remove-state-dir]
//                   [--feed-rate N] [--feed-mix snapshot@hk:50,trade:15,...] [--feed-symbols 00700.hk,AAPL.us]
//                   [--trade-rate N]
//                   [--upgrade-package-bytes N] [--bind-amount N]
//                   [--hold-fund-screener MS] [--fail-fund-companies N] [--mark-orders]
//
// Starts every service on free loopback ports, writes DIR/qorvi-settings.json
// (every host pointed here, fresh secrets, the test CA in DIR/test-ca.pem),
// prints "ready <settings path>" and runs until SIGINT/SIGTERM, until its
// parent process goes, or until the process named by --parent-pid goes. With
// --remove-state-dir it deletes DIR on the way out (it holds the run's secrets).
// The market sockets speak the quote protocol (MarketFeed) and a feed pushes
// --feed-rate frames a second (0: none) to whatever the terminal subscribed;
// --trade-rate live trades a second (default 20, 0: a quiet market) go to
// each security whose trades the terminal subscribed.
// --upgrade-package-bytes serves a generated installer package of that size
// (signed like the default one), for download benchmarks against a peer
// process. --bind-amount sets how many more trading accounts the demo users
// may bind (what the add-account buttons follow; 0 hides them).
// --hold-fund-screener answers the first fund screener request MS late;
// --fail-fund-companies fails the first N fund company requests.
// --mark-orders prints "order <ns>" for each new order request as it arrives,
// ns on the steady clock every process of this machine shares, so that a
// benchmark in another process can time its orders to the wire.
#include "simulator/activity_routes.h"
#include "simulator/fund_listing.h"
#include "simulator/universe.h"
#include "simulator/fund_page_routes.h"
#include "simulator/service_pages.h"
#include "simulator/statement_routes.h"
#include "simulator/account_check_routes.h"
#include "simulator/account_retrieval_routes.h"
#include "simulator/broker_book.h"
#include "simulator/tick_tape.h"
#include "simulator/feed_generator.h"
#include "simulator/market_feed.h"
#include "simulator/message_routes.h"
#include "simulator/order_book_state.h"
#include "simulator/mqtt_broker.h"
#include "simulator/notification_pushes.h"
#include "simulator/quote_rule_routes.h"
#include "simulator/function_centre_book.h"
#include "simulator/simulator.h"
#include "simulator/upgrade_routes.h"
#include "simulator/user_book.h"
#include "simulator/news_favorite_routes.h"
#include "simulator/demo_watchlist.h"
#include "simulator/watchlist_book.h"
#include "simulator/search_book.h"
#include "simulator/demo_fund_seed.h"
#include "simulator/demo_trade_seed.h"
#include "simulator/trade_point_routes.h"
#include "clock/clock.h"
#include "simulator/order_panel_routes.h"
#include "simulator/ipo_routes.h"
#include "simulator/ipo_scripts.h"
#include "simulator/trade_routes.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QTimeZone>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};

void onSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const auto n = ::write(signalPipe[1], &byte, 1);
}

bool processAlive(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

}  // namespace

int main(int argc, char** argv) {
  const pid_t parentAtStart = ::getppid();
  // Die with whoever started us, even if they never get to clean up.
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (::getppid() != parentAtStart) {
    return 1;  // the parent went before the line above took effect
  }

  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("qorvi-simulator"));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("The simulated broker for local runs of qorvi."));
  parser.addHelpOption();
  const QCommandLineOption stateDir(QStringLiteral("state-dir"), QStringLiteral("Where the settings, CA and broker files go."),
                                    QStringLiteral("dir"));
  const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Seed of the generated market data."),
                                QStringLiteral("n"), QStringLiteral("20240607"));
  const QCommandLineOption noMqtt(QStringLiteral("no-mqtt"), QStringLiteral("Do not start the mosquitto push broker."));
  const QCommandLineOption parentPid(QStringLiteral("parent-pid"), QStringLiteral("Stop when this process ends."),
                                     QStringLiteral("pid"));
  const QCommandLineOption removeStateDir(QStringLiteral("remove-state-dir"),
                                         QStringLiteral("Delete the state directory on exit."));
  const QCommandLineOption feedRate(QStringLiteral("feed-rate"), QStringLiteral("Pushed frames per second (0: none)."),
                                    QStringLiteral("n"), QString::number(qorvi::sim::FeedGenerator::kDefaultRate));
  const QCommandLineOption tradeRate(QStringLiteral("trade-rate"),
                                     QStringLiteral("Live trades a second per subscribed security (0: none)."),
                                     QStringLiteral("n"), QStringLiteral("20"));
  const QCommandLineOption feedMix(QStringLiteral("feed-mix"),
                                   QStringLiteral("Kinds and weights of the feed, e.g. snapshot@hk:50,trade:15."),
                                   QStringLiteral("mix"),
                                   qorvi::sim::FeedGenerator::kDefaultMix);
  const QCommandLineOption feedAroundTheClock(
      QStringLiteral("feed-around-the-clock"),
      QStringLiteral("Push securities whose market is closed too (default: only while their market trades)."));
  const QCommandLineOption feedSymbols(QStringLiteral("feed-symbols"),
                                       QStringLiteral("Comma-separated symbols of the feed (default: what the terminal subscribed)."),
                                       QStringLiteral("symbols"));
  const QCommandLineOption packageBytes(QStringLiteral("upgrade-package-bytes"),
                                        QStringLiteral("Size of a generated installer package to serve."),
                                        QStringLiteral("n"));
  const QCommandLineOption listingSize(QStringLiteral("listing-size"),
                                       QStringLiteral("Securities in the listing (0: the market book's own populations)."),
                                       QStringLiteral("n"), QStringLiteral("0"));
  const QCommandLineOption bindAmount(QStringLiteral("bind-amount"),
                                      QStringLiteral("Further trading accounts each demo user may bind (0: none)."),
                                      QStringLiteral("n"), QStringLiteral("3"));
  const QCommandLineOption holdFundScreener(QStringLiteral("hold-fund-screener"),
                                            QStringLiteral("Answer the first fund screener request this many ms late."),
                                            QStringLiteral("ms"), QStringLiteral("0"));
  const QCommandLineOption failFundCompanies(QStringLiteral("fail-fund-companies"),
                                             QStringLiteral("Fail the first n fund company requests."),
                                             QStringLiteral("n"), QStringLiteral("0"));
  parser.addOptions({stateDir, seed, noMqtt, parentPid, removeStateDir, feedRate, feedMix, feedSymbols, packageBytes, listingSize,
                     bindAmount});
  parser.addOptions({holdFundScreener, failFundCompanies, feedAroundTheClock, tradeRate});
  const QCommandLineOption failIpoRankPage(QStringLiteral("fail-ipo-rank-page"),
                                           QStringLiteral("Fail the first request of this newly-listed ranking page."),
                                           QStringLiteral("page"), QStringLiteral("0"));
  const QCommandLineOption failIpoTablePage(QStringLiteral("fail-ipo-table-page"),
                                            QStringLiteral("Fail the first request of this listing-application page."),
                                            QStringLiteral("status:page"));
  const QCommandLineOption delayIpoList(QStringLiteral("delay-ipo-list"),
                                        QStringLiteral("Answer every IPO list this many ms late."), QStringLiteral("ms"),
                                        QStringLiteral("0"));
  const QCommandLineOption emptyIpoList(QStringLiteral("empty-ipo-list"), QStringLiteral("Answer every IPO list without offers."));
  parser.addOptions({failIpoRankPage, failIpoTablePage, delayIpoList, emptyIpoList});
  const QCommandLineOption markOrders(QStringLiteral("mark-orders"),
                                      QStringLiteral("Print the steady-clock arrival of each new order request."));
  parser.addOption(markOrders);
  parser.process(app);

  if (!parser.isSet(stateDir)) {
    std::fprintf(stderr, "qorvi-simulator: --state-dir is required\n");
    return 2;
  }
  bool seedOk = false;
  const quint64 seedValue = parser.value(seed).toULongLong(&seedOk);
  if (!seedOk) {
    std::fprintf(stderr, "qorvi-simulator: --seed must be a whole number\n");
    return 2;
  }

  qorvi::sim::FeedGenerator::Options feedOptions;
  bool rateOk = false;
  feedOptions.rate = parser.value(feedRate).toDouble(&rateOk);
  QString mixError;
  const auto mix = qorvi::sim::FeedGenerator::parseMix(parser.value(feedMix), &mixError);
  if (!rateOk || feedOptions.rate < 0 || !mix) {
    std::fprintf(stderr, "qorvi-simulator: %s\n",
                 rateOk && feedOptions.rate >= 0 ? qPrintable(mixError) : "--feed-rate must be a number of at least 0");
    return 2;
  }
  feedOptions.mix = *mix;
  feedOptions.marketHours = !parser.isSet(feedAroundTheClock);
  qint64 packageSize = 0;
  if (parser.isSet(packageBytes)) {
    bool sizeOk = false;
    packageSize = parser.value(packageBytes).toLongLong(&sizeOk);
    if (!sizeOk || packageSize <= 0 || packageSize > (qint64{1} << 31)) {
      std::fprintf(stderr, "qorvi-simulator: --upgrade-package-bytes must be a size from 1 byte to 2 GiB\n");
      return 2;
    }
  }
  feedOptions.symbols = parser.value(feedSymbols).split(u',', Qt::SkipEmptyParts);
  bool tradeRateOk = false;
  const double liveTrades = parser.value(tradeRate).toDouble(&tradeRateOk);
  if (!tradeRateOk || liveTrades < 0) {
    std::fprintf(stderr, "qorvi-simulator: --trade-rate must be a number of at least 0\n");
    return 2;
  }
  bool listingOk = false;
  const int listingValue = parser.value(listingSize).toInt(&listingOk);
  if (!listingOk || listingValue < 0 || listingValue > 200'000) {
    std::fprintf(stderr, "qorvi-simulator: --listing-size must be a number from 0 to 200000\n");
    return 2;
  }

  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) {
    std::perror("qorvi-simulator: socketpair");
    return 1;
  }
  struct sigaction sa {};
  sa.sa_handler = onSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    ::sigaction(sig, &sa, nullptr);
  }
  QSocketNotifier signalNotifier(signalPipe[0], QSocketNotifier::Read);
  QObject::connect(&signalNotifier, &QSocketNotifier::activated, &app, [] { QCoreApplication::quit(); });

  qorvi::sim::Simulator::Options options;
  options.stateDir = parser.value(stateDir);
  options.seed = seedValue;
  options.listingSize = listingValue;
  options.mqtt = !parser.isSet(noMqtt);
  options.history = 5000;  // a demo may run for hours
  qorvi::sim::Simulator simulator(options);
  if (!simulator.start()) {
    std::fprintf(stderr, "qorvi-simulator: %s\n", qPrintable(simulator.errorString()));
    return 1;
  }
  if (packageSize > 0) {
    simulator.upgrade().setGeneratedPackage(packageSize);
  }
  // Registered users to sign in with; any other number registers on its
  // first sign-in. The last one is not on the desktop white list.
  qorvi::sim::UserBook users(simulator);
  // demo1 holds three accounts, so the account bar's colours and drop-down
  // and the account cards show: "80000001" cash, "80000004" margin and
  // "80000005", which this device never signed in.
  users.addUser(QStringLiteral("86-13800138000"), QStringLiteral("demo1"), 1001,
                {QStringLiteral("80000001"), QStringLiteral("80000004"), QStringLiteral("80000005")});
  users.account(QStringLiteral("80000004"))->accountType = QStringLiteral("2");
  users.addUser(QStringLiteral("852-61234567"), QStringLiteral("demo2"), 1002,
                {QStringLiteral("80000002"), QStringLiteral("80000003")});
  users.addUser(QStringLiteral("86-13900139000"), QStringLiteral("demo3"), 1003, {});
  users.user(QStringLiteral("86-13900139000"))->pcWhiteListed = false;
  // What "/account/bindAmount/v1" answers (0 hides the add-account buttons),
  // once all three users are there.
  const int allowance = std::max(0, parser.value(bindAmount).toInt());
  for (const char* mobile : {"86-13800138000", "852-61234567", "86-13900139000"}) {
    users.user(QString::fromLatin1(mobile))->bindAmount = allowance;
  }
  // The trade sign-in's second steps: "80000002" is new to this device (an
  // SMS code from the outbox signs it in); "80000003" still has its initial
  // password, which must be changed before it signs in.
  users.account(QStringLiteral("80000002"))->newDevice = true;
  // The margin account asks a second factor for its buys.
  users.account(QStringLiteral("80000002"))->biology2FA = true;
  users.account(QStringLiteral("80000003"))->firstLogin = true;
  // The demo accounts' trading book: "80000001" cash, "80000002" margin.
  users.account(QString::fromLatin1(qorvi::sim::kDemoMarginAccount))->accountType = QStringLiteral("2");
  qorvi::sim::TradeBook tradeBook;
  qorvi::sim::seedDemoTradeBook(tradeBook, simulator.universe());
  // The broker's nine reference rates, one unit in Hong Kong dollars.
  for (const auto& [ccy, rate] : std::initializer_list<std::pair<const char*, double>>{
           {"CNY", 1.0786}, {"HKD", 1.0}, {"USD", 7.8125}, {"EUR", 8.49}, {"GBP", 9.88},
           {"AUD", 5.12}, {"CAD", 5.76}, {"SGD", 5.8}, {"YEN", 0.0521}}) {
    tradeBook.setRate(QString::fromLatin1(ccy), rate);
  }
  // The trade tab's demo: the cash account's money as the broker shows it, and
  // the order types both demo accounts may use (no grey-market "G"), enhanced
  // limit by default.
  {
    const QString cash = QString::fromLatin1(qorvi::sim::kDemoCashAccount);
    for (const auto& [ccy, amount] : std::initializer_list<std::pair<const char*, double>>{
             {"HKD", 1'285'430.55}, {"USD", 52'310.20}, {"CNY", 88'000.00}, {"EUR", 1'200.00}}) {
      tradeBook.setCash(cash, QString::fromLatin1(ccy), amount);
    }
    tradeBook.setInterest(cash, QStringLiteral("EUR"), 1.25);
    for (const char* no : {qorvi::sim::kDemoCashAccount, qorvi::sim::kDemoMarginAccount}) {
      qorvi::Json rule = tradeBook.account(QString::fromLatin1(no)).sessionRule;
      rule["orderTypeAllowed"] = "YYYYYN";
      rule["defaultOrderType"] = "E";
      tradeBook.setSessionRule(QString::fromLatin1(no), rule);
    }
  }
  qorvi::sim::TradeRoutes tradeRoutes(simulator, users, tradeBook);
  // The IPO offers, applications and records; the demo cash account has
  // applied for the closed offer and holds past records.
  qorvi::sim::IpoBook ipoBook(tradeBook, {}, seedValue);
  qorvi::sim::seedDemoIpo(ipoBook, QString::fromLatin1(qorvi::sim::kDemoCashAccount));
  qorvi::sim::IpoRoutes ipoRoutes(simulator, users, tradeBook, ipoBook);
  if (const int page = parser.value(failIpoRankPage).toInt(); page > 0) qorvi::sim::failIpoRankPage(simulator, page);
  if (const QStringList at = parser.value(failIpoTablePage).split(u':'); at.size() == 2 && at[1].toInt() > 0) {
    qorvi::sim::failIpoTablePage(simulator, at[0], at[1].toInt());
  }
  if (const int ms = parser.value(delayIpoList).toInt(); ms > 0) qorvi::sim::delayIpoList(simulator, ms, -1);
  if (parser.isSet(emptyIpoList)) qorvi::sim::emptyIpoList(simulator, -1);
  // The order panel's purchasing power, PTP list and product master.
  qorvi::sim::OrderPanelRoutes orderPanelRoutes(simulator, users, tradeBook);
  // The chart's buy and sell markers of the demo cash account.
  qorvi::sim::TradePointRoutes tradePoints(simulator, users, tradeBook);
  qorvi::sim::seedDemoTradePoints(tradeBook, QString::fromLatin1(qorvi::sim::kDemoCashAccount),
                                  qorvi::clock::defaultClock().todayIn(qorvi::clock::kHongKong));
  // The demo accounts' fund holdings, fund orders and risk results.
  qorvi::sim::seedDemoFundBook(simulator, simulator.funds(), simulator.fundListing(),
                               qorvi::clock::defaultClock().todayIn(qorvi::clock::kHongKong));
  if (const int ms = parser.value(holdFundScreener).toInt(); ms > 0) simulator.fundListing().holdScreener(ms);
  if (const int n = parser.value(failFundCompanies).toInt(); n > 0) simulator.fundListing().failCompanies(n);
  // The money pages' token handshake and their stand-in pages.
  qorvi::sim::FundPageRoutes fundPages(simulator, users);
  // Deposits are not open to "80000003" yet: the check refuses with the reason.
  fundPages.setDepositCheckFor(QStringLiteral("80000003"),
                               std::pair{QStringLiteral("50203"), QStringLiteral("您的账户暂未开通港币存款服务，请联系客服")});
  // Statements with their PDFs, rollover records, the service pages.
  qorvi::sim::StatementRoutes statements(simulator, users);
  qorvi::sim::ActivityRoutes activities(simulator, users);
  qorvi::sim::installServicePages(simulator);
  // After a trade login: declaration, CRPQ and consent per account; account retrieval.
  qorvi::sim::AccountCheckRoutes accountChecks(simulator, users, fundPages);
  accountChecks.account(QStringLiteral("80000002")).crpq = qorvi::sim::AccountCheckRoutes::CrpqState::reminder;
  accountChecks.account(QStringLiteral("80000002")).consent = false;
  accountChecks.account(QStringLiteral("80000003")).declare = true;
  accountChecks.account(QStringLiteral("80000003")).crpq = qorvi::sim::AccountCheckRoutes::CrpqState::compulsory;
  qorvi::sim::AccountRetrievalRoutes retrieval(simulator, users);
  retrieval.seedDemo();
  // The function centre's configured groups, some pictures from the web service.
  simulator.setDynamicConfigSet(qorvi::Json{{qorvi::sim::kFunctionCentreCode,
                                      qorvi::sim::functionCentreRecord(qorvi::sim::functionCentreGroups(
                                          simulator.baseUrl(qorvi::sim::Service::web)))}});
  // The notice strip's announcement.
  simulator.messages().seedDemoAnnouncements(qorvi::clock::defaultClock().msSinceEpoch());
  // Every user starts with a realistic watchlist; its positions group lists
  // what the user's trading accounts hold in the trading book.
  const std::unique_ptr<qorvi::sim::WatchlistBook> watchlist = qorvi::sim::installDemoWatchlist(
      simulator, users, tradeBook,
      {{QStringLiteral("demo1"), true}, {QStringLiteral("demo2"), true}, {QStringLiteral("demo3"), false}});
  qorvi::sim::useWatchlistForSearch(simulator.search(), users, *watchlist);
  // The news of each user's watchlist securities.
  qorvi::sim::NewsFavoriteRoutes favoriteNews(simulator, users, *watchlist);
  // Everyone, signed in or not, starts with delayed quotes.
  qorvi::sim::QuoteRuleBook quoteRules(simulator);
  // Except the demo users with real-time rights (the order book shows live).
  qorvi::sim::grantDemoQuoteRights(quoteRules);
  qorvi::sim::MarketFeed feed(simulator);
  // The broker queues and top brokers of Hong Kong securities, over HTTP and pushed.
  qorvi::sim::BrokerBook brokers(simulator, &feed);
  // Live trades of every subscribed security, continuing the day's tape.
  qorvi::sim::TradePusher trades(feed);
  trades.setRate(liveTrades);
  tradeBook.setPriceSource(qorvi::sim::feedPrices(feed));
  // Each fill reaches the account's user as an account notice, the way the
  // broker tells of fills: a crossing limit order shows "订单部分成交", then
  // "订单已成交" one exchange step later.
  tradeBook.setFillListener([&users, &simulator](const QString& accountNo, const qorvi::Json& order) {
    if (!simulator.mqtt()) return;
    for (const char* mobile : {"86-13800138000", "852-61234567"}) {
      const qorvi::sim::UserBook::BookUser* user = users.user(QString::fromLatin1(mobile));
      if (!user || user->openSession.isEmpty()) continue;
      for (const auto& account : user->accounts) {
        if (account.accountNo == accountNo) {
          (void)qorvi::sim::pushToUser(*simulator.mqtt(), user->openSession, qorvi::sim::fillNotice(order));
        }
      }
    }
  });
  // The exchange: resting orders fill against the feed within seconds.
  QTimer exchange;
  QObject::connect(&exchange, &QTimer::timeout, [&tradeBook] {
    (void)tradeBook.matchOpenOrders(qorvi::clock::defaultClock().nowIn(qorvi::clock::kHongKong));
  });
  exchange.start(2000);
  qorvi::sim::FeedGenerator generator(feed, feedOptions);
  generator.start();
  const QString settings = QDir(simulator.stateDir()).filePath(QStringLiteral("qorvi-settings.json"));
  QString error;
  if (!simulator.writeLocalSettings(settings, &error)) {
    std::fprintf(stderr, "qorvi-simulator: %s\n", qPrintable(error));
    return 1;
  }

  if (parser.isSet(markOrders)) {
    QObject::connect(&simulator, &qorvi::sim::Simulator::requestReceived, &app,
                     [](const qorvi::sim::RecordedRequest& r) {
                       if (r.path != QLatin1String(qorvi::sim::kNewOrderPath)) return;
                       std::printf("order %lld\n",
                                   static_cast<long long>(r.receivedSteady.time_since_epoch().count()));
                       std::fflush(stdout);
                     });
  }

  QTimer watchdog;
  const pid_t watched = parser.isSet(parentPid) ? static_cast<pid_t>(parser.value(parentPid).toLongLong()) : 0;
  QObject::connect(&watchdog, &QTimer::timeout, &app, [&] {
    if (::getppid() != parentAtStart || (watched > 0 && !processAlive(watched))) {
      QCoreApplication::quit();
    }
  });
  watchdog.start(500);

  std::printf("qorvi-simulator: api %s, web %s, sockets hk %s us %s hs %s%s\n",
              qPrintable(simulator.baseUrl(qorvi::sim::Service::api).toString()),
              qPrintable(simulator.baseUrl(qorvi::sim::Service::web).toString()),
              qPrintable(simulator.socketUrl(qorvi::sim::Market::hk).toString()),
              qPrintable(simulator.socketUrl(qorvi::sim::Market::us).toString()),
              qPrintable(simulator.socketUrl(qorvi::sim::Market::hs).toString()),
              simulator.mqtt() ? qPrintable(QStringLiteral(", mqtt 127.0.0.1:%1").arg(simulator.mqtt()->port())) : "");
  std::printf("ready %s\n", qPrintable(settings));
  std::fflush(stdout);

  const int rc = app.exec();
  generator.stop();
  simulator.stop();
  if (parser.isSet(removeStateDir)) {
    QDir(simulator.stateDir()).removeRecursively();
  }
  return rc;
}
