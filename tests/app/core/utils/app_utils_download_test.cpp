// AppUtils' downloads against the simulated broker: where sessions go, which
// addresses are fetched, where files land and what a failure leaves behind.
#include "app/config/deployment_settings.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/download_client.h"
#include "app/core/utils/request/broker_request.h"
#include "app/providers/user_manager.h"
#include "app/root/requests/header_step_binding.h"
#include "app_core/log/qorv_log.h"
#include "app_core/request/network_engine.h"
#include "async/blocking_wait.h"
#include "error_guard/error_guard.h"
#include "simulator/download_routes.h"
#include "simulator/simulator_fixture.h"
#include "support/test_support.h"
#include "request/request_test_support.h"
#include "request/simulated_broker.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace qorvi {
namespace {

using sim::HttpReply;
using sim::RecordedRequest;
using sim::Service;

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

const QByteArray kFile = sim::downloadBytes(0, sim::kDownloadFileBytes);

class DownloadTest : public sim::SimulatorFixture {
protected:
  void SetUp() override {
    SimulatorFixture::SetUp();
    core::rtest::useSimulatedBroker(*sim);
    bindRequestHeaderHost();
    core::BrokerRequestHooks hooks;
    headerStep.into(hooks);
    core::BrokerRequestHooks::install(hooks);
    auto& users = providers::UserManager::shared();
    users.setUser(providers::User{.uid = QStringLiteral("u-1001"),
                                  .username = QStringLiteral("amy"),
                                  .userId = 1001,
                                  .mobileNo = QStringLiteral("+852-91234567")});
    users.updateSession(QStringLiteral("user-session-1"), QStringLiteral("open-1"), sim->secrets().userSigningKey);
    AppUtilsHost host;
    host.documentsDirectory = [this] { return docs.path(); };
    host.showSuccess = [this](const QString& t) { toasts << QStringLiteral("success:") + t; };
    host.showError = [this](const QString& t) { toasts << QStringLiteral("error:") + t; };
    host.showInfo = [this](const QString& t) { toasts << QStringLiteral("info:") + t; };
    host.savePath = [this](QString name, QString suffix) -> QCoro::Task<std::optional<QString>> {
      asked << name + u'|' + suffix;
      co_return savePathAnswer;
    };
    host.navigate = [this](const QString& path, const QVariantMap& arguments) { opened.append({path, arguments}); };
    AppUtils::setHost(host);
    auto& logger = app_core::QORVLog::logger();
    logger.setFilter([](app_core::LogLevel) { return true; });
    logger.setOutput([this](app_core::LogLevel, const QString& line) { logLines << line; });
  }
  void TearDown() override {
    app_core::QORVLog::logger().reset();
    AppUtils::setHost({});
    AppUtils::setGreyMarketSecurities(nullptr);
    AppUtils::setSecurityKinds(nullptr);
    providers::UserManager::shared().cleanSession();
    core::rtest::leaveSimulatedBroker();
    SimulatorFixture::TearDown();
  }

  QString url(Service service, const QString& path) const {
    QUrl u = sim->baseUrl(service);
    u.setPath(path);
    return u.toString();
  }
  bool start(const QString& address, const QString& target, bool trade = false) {
    return async::blockingWait(AppUtils::startDownloadFile(address, target, trade));
  }
  QList<RecordedRequest> at(Service service) const {
    QList<RecordedRequest> out;
    for (const RecordedRequest& r : sim->requests()) {
      if (r.service == service) out << r;
    }
    return out;
  }
  [[nodiscard]] QStringList entries(const QString& dir) const {
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  }

  core::rtest::ScriptedHeaderStep headerStep;
  test::TempDir docs;
  test::TempDir out;
  QStringList toasts;
  QStringList asked;
  QStringList logLines;
  std::optional<QString> savePathAnswer;
  QList<QPair<QString, QVariantMap>> opened;
};

TEST_F(DownloadTest, BrokerOriginGetsSessionAndSignatureForeignOriginNeither) {
  ASSERT_TRUE(start(url(Service::api, QStringLiteral("/downloads/file.bin")), out.file(QStringLiteral("a.bin"))));
  EXPECT_EQ(readAll(out.file(QStringLiteral("a.bin"))), kFile);
  ASSERT_EQ(at(Service::api).size(), 1);
  const RecordedRequest broker = at(Service::api).first();
  EXPECT_EQ(broker.header("X-User-Session"), "user-session-1");
  EXPECT_TRUE(broker.hasHeader("X-Signature"));
  EXPECT_EQ(broker.signature.signatureValid, std::optional<bool>(true));
  EXPECT_EQ(broker.signature.xSignValid, std::optional<bool>(true));
  EXPECT_EQ(broker.header("X-Request-Id").size(), 32);
  for (const char* name : {"Device-Code", "X-Device-Code", "Hardware-ID", "App-Trace-Id"}) {
    EXPECT_TRUE(broker.hasHeader(name)) << name;
  }

  // A web page asking for a trade download elsewhere sends no session.
  ASSERT_TRUE(start(url(Service::foreign, QStringLiteral("/downloads/file.bin")), out.file(QStringLiteral("b.bin")), true));
  EXPECT_EQ(readAll(out.file(QStringLiteral("b.bin"))), kFile);
  ASSERT_EQ(at(Service::foreign).size(), 1);
  const RecordedRequest foreign = at(Service::foreign).first();
  // Nor the device's identifiers or the trace ids.
  for (const char* name : {"X-User-Session", "User-Session", "X-Trade-Session", "X-Signature", "X-Trade-Signature", "X-Sign",
                           "Device-Code", "X-Device-Code", "Hardware-ID", "App-Trace-Id", "X-Request-Id"}) {
    EXPECT_FALSE(foreign.hasHeader(name)) << name;
  }
}

TEST_F(DownloadTest, OnlyHttpsIsFetched) {
  const QString target = out.file(QStringLiteral("plain.bin"));
  EXPECT_FALSE(start(url(Service::plain, QStringLiteral("/downloads/file.bin")), target));
  EXPECT_EQ(sim->hits(Service::plain), 0);
  EXPECT_FALSE(QFile::exists(target));
  EXPECT_FALSE(start(QStringLiteral("ftp://127.0.0.1/x"), target));
  EXPECT_TRUE(entries(out.path()).isEmpty());
}

TEST_F(DownloadTest, RedirectToAnotherOriginCarriesNoSession) {
  ASSERT_TRUE(start(url(Service::api, QStringLiteral("/downloads/redirect")), out.file(QStringLiteral("r.bin"))));
  EXPECT_EQ(readAll(out.file(QStringLiteral("r.bin"))), kFile);
  ASSERT_EQ(at(Service::api).size(), 1);
  EXPECT_TRUE(at(Service::api).first().hasHeader("X-User-Session"));
  ASSERT_EQ(at(Service::foreign).size(), 1);
  EXPECT_FALSE(at(Service::foreign).first().hasHeader("X-User-Session"));
  EXPECT_FALSE(at(Service::foreign).first().hasHeader("X-Signature"));
}

TEST_F(DownloadTest, ChunkedAndFailedAnswers) {
  ASSERT_TRUE(start(url(Service::web, QStringLiteral("/downloads/chunked.bin")), out.file(QStringLiteral("c.bin"))));
  EXPECT_EQ(readAll(out.file(QStringLiteral("c.bin"))), kFile);
  EXPECT_FALSE(start(url(Service::web, QStringLiteral("/downloads/missing")), out.file(QStringLiteral("m.bin"))));
  EXPECT_FALSE(QFile::exists(out.file(QStringLiteral("m.bin"))));
  EXPECT_EQ(entries(out.path()), QStringList{QStringLiteral("c.bin")});
}

TEST_F(DownloadTest, AddressWithPortUsesThatPort) {
  const QString address = url(Service::web, QStringLiteral("/downloads/file.bin"));
  ASSERT_NE(QUrl(address).port(), -1);
  ASSERT_TRUE(start(address, out.file(QStringLiteral("p.bin"))));
  EXPECT_EQ(sim->hits(Service::web), 1);
}

TEST_F(DownloadTest, DocumentDownloadKeepsOnlyTheBaseName) {
  const QString stored = async::blockingWait(
      AppUtils::downloadFileToDocument(url(Service::web, QStringLiteral("/downloads/file.bin")), QStringLiteral("../../x.png")));
  EXPECT_EQ(stored, docs.path() + QStringLiteral("/splash/x.png"));
  EXPECT_EQ(readAll(stored), kFile);
  EXPECT_EQ(entries(docs.path() + QStringLiteral("/splash")), QStringList{QStringLiteral("x.png")});
  EXPECT_TRUE(entries(docs.path()).isEmpty());

  for (const char* refused : {"", ".", "..", "a/..", "splash/"}) {
    EXPECT_EQ(async::blockingWait(AppUtils::downloadFileToDocument(
                  url(Service::web, QStringLiteral("/downloads/file.bin")), QString::fromUtf8(refused))),
              QString())
        << refused;
  }
  EXPECT_EQ(sim->hits(Service::web), 1);
}

TEST_F(DownloadTest, FailureInTheMiddleKeepsTheOldFileAndNoPartial) {
  const QString splash = docs.path() + QStringLiteral("/splash");
  ASSERT_TRUE(QDir().mkpath(splash));
  writeFile(splash + QStringLiteral("/x.png"), "old picture");
  const QString stored = async::blockingWait(
      AppUtils::downloadFileToDocument(url(Service::web, QStringLiteral("/downloads/drop")), QStringLiteral("x.png")));
  EXPECT_EQ(stored, QString());
  EXPECT_EQ(readAll(splash + QStringLiteral("/x.png")), "old picture");
  EXPECT_EQ(entries(splash), QStringList{QStringLiteral("x.png")});
  EXPECT_TRUE(logLines.filter(QStringLiteral("e：")).size() >= 1);

  // A complete one replaces it.
  const QString again = async::blockingWait(
      AppUtils::downloadFileToDocument(url(Service::web, QStringLiteral("/downloads/file.bin")), QStringLiteral("x.png")));
  EXPECT_EQ(readAll(again), kFile);
  EXPECT_EQ(entries(splash), QStringList{QStringLiteral("x.png")});
  EXPECT_EQ(logLines.filter(QStringLiteral("删除已存在文件:")).size(), 1);
}

TEST_F(DownloadTest, ProgressLinesAppear) {
  ASSERT_TRUE(start(url(Service::web, QStringLiteral("/downloads/file.bin")), out.file(QStringLiteral("g.bin"))));
  const QStringList lines = logLines.filter(QStringLiteral("下载进度:"));
  ASSERT_FALSE(lines.isEmpty());
  EXPECT_TRUE(lines.last().endsWith(QStringLiteral("下载进度:100.0 %"))) << lines.last().toStdString();

  EXPECT_EQ(core::DownloadClient::progressLine(1, 2), QStringLiteral("下载进度:50.0 %"));
  EXPECT_EQ(core::DownloadClient::progressLine(1, 3), QStringLiteral("下载进度:33.33 %"));
  EXPECT_EQ(core::DownloadClient::progressLine(2, 3), QStringLiteral("下载进度:66.67 %"));
  EXPECT_EQ(core::DownloadClient::progressLine(5, -1), QString());
}

TEST_F(DownloadTest, PostExportWritesTheAnswerWithTradeHeaders) {
  app_core::request::Headers headers;
  headers.set("X-Export", "statements");
  const QString target = out.file(QStringLiteral("export.bin"));
  ASSERT_TRUE(async::blockingWait(AppUtils::downloadFileOnPost(url(Service::trade, QStringLiteral("/downloads/export")),
                                                               target, headers, R"({"month":"2024-05"})")));
  EXPECT_EQ(readAll(target), kFile);
  ASSERT_EQ(at(Service::trade).size(), 1);
  const RecordedRequest r = at(Service::trade).first();
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.body, R"({"month":"2024-05"})");
  EXPECT_EQ(r.header("X-Export"), "statements");
  EXPECT_EQ(r.header("X-Request-Id").size(), 32);

  EXPECT_FALSE(async::blockingWait(AppUtils::downloadFileOnPost(url(Service::trade, QStringLiteral("/downloads/missing")),
                                                                out.file(QStringLiteral("none.bin")), std::nullopt, "{}")));
  EXPECT_FALSE(QFile::exists(out.file(QStringLiteral("none.bin"))));
}

TEST_F(DownloadTest, IdleBoundEndsASilentServerButNotASlowLongOne) {
  core::DownloadOptions options;
  options.idleTimeoutMs = 400;
  const QString path = QStringLiteral("/downloads/paced");
  sim->enqueue(path, HttpReply::silent());
  const auto silent = async::blockingWait(
      core::DownloadClient::download({.url = url(Service::web, path)}, out.file(QStringLiteral("s.bin")), options));
  EXPECT_FALSE(silent.ok);
  EXPECT_TRUE(silent.error.contains(QStringLiteral("nothing received"))) << silent.error.toStdString();

  // 1.2 s in all, never 400 ms without a byte.
  sim->enqueue(path, HttpReply::raw(200, kFile.left(12 * 1024), "application/octet-stream").slowBody(1024, 100));
  const auto slow = async::blockingWait(
      core::DownloadClient::download({.url = url(Service::web, path)}, out.file(QStringLiteral("t.bin")), options));
  EXPECT_TRUE(slow.ok) << slow.error.toStdString();
  EXPECT_EQ(readAll(out.file(QStringLiteral("t.bin"))), kFile.left(12 * 1024));
  EXPECT_EQ(entries(out.path()), QStringList{QStringLiteral("t.bin")});
}

TEST_F(DownloadTest, SaveToPcAsksForTheSafeNameAndToasts) {
  savePathAnswer = out.file(QStringLiteral("2024-05.pdf"));
  async::blockingWait(AppUtils::downloadFileToPc(QStringLiteral("2024-05"), QStringLiteral("pdf"), true,
                                                 url(Service::trade, QStringLiteral("/downloads/file.bin"))));
  EXPECT_EQ(asked, QStringList{QStringLiteral("2024-05.pdf|pdf")});
  EXPECT_EQ(readAll(out.file(QStringLiteral("2024-05.pdf"))), kFile);
  EXPECT_EQ(toasts, QStringList{QStringLiteral("success:下载成功")});

  // Cancelled: nothing happens, no message.
  toasts.clear();
  savePathAnswer.reset();
  async::blockingWait(AppUtils::downloadFileToPc(QStringLiteral("b"), QStringLiteral("pdf"), false,
                                                 url(Service::web, QStringLiteral("/downloads/file.bin"))));
  EXPECT_TRUE(toasts.isEmpty());
  EXPECT_EQ(sim->hits(Service::web), 0);

  // A name from a web page: its base name only; a suffix that is not plain is refused.
  savePathAnswer = out.file(QStringLiteral("chosen.bin"));
  asked.clear();
  async::blockingWait(AppUtils::downloadFileToPc(QStringLiteral("../../etc/passwd"), QStringLiteral("txt"), false,
                                                 url(Service::web, QStringLiteral("/downloads/missing"))));
  EXPECT_EQ(asked, QStringList{QStringLiteral("passwd.txt|txt")});
  EXPECT_EQ(toasts, QStringList{QStringLiteral("error:下载失败")});
  toasts.clear();
  asked.clear();
  async::blockingWait(AppUtils::downloadFileToPc(QStringLiteral("a"), QStringLiteral("p/df"), false,
                                                 url(Service::web, QStringLiteral("/downloads/file.bin"))));
  EXPECT_TRUE(asked.isEmpty());
  EXPECT_EQ(toasts, QStringList{QStringLiteral("error:下载失败")});
}

TEST(DownloadNames, BaseNamesAndSuffixes) {
  const std::vector<std::pair<const char*, const char*>> names{
      {"x.png", "x.png"}, {"../../x.png", "x.png"}, {"..\\..\\y.png", "y.png"}, {"/abs/z", "z"},
      {"", ""},           {".", ""},                {"..", ""},                 {"a/..", ""}, {"dir/", ""},
      {"../../.bashrc", "bashrc"}, {"...", ""}, {"a..b.pdf", "a.b.pdf"}, {"a\r\nb\x01z", "abz"}, {"\x7f.x", "x"}};
  for (const auto& [in, expected] : names) {
    EXPECT_EQ(core::DownloadClient::safeFileName(QString::fromUtf8(in)), QString::fromUtf8(expected)) << in;
  }
  EXPECT_EQ(core::DownloadClient::safeFileName(QString(130, u'名')), QString(120, u'名'));
  EXPECT_EQ(core::DownloadClient::safeSuffix(QStringLiteral("abcdefghij")), QStringLiteral("abcdefghij"));
  EXPECT_EQ(core::DownloadClient::safeSuffix(QStringLiteral("abcdefghijk")), QString());
  for (const char* ok : {"pdf", "PNG", "mp4", "7z"}) EXPECT_EQ(core::DownloadClient::safeSuffix(QString::fromUtf8(ok)), QString::fromUtf8(ok));
  for (const char* bad : {"", "p/df", "../x", "tar.gz", "pdf ", "文件"}) EXPECT_EQ(core::DownloadClient::safeSuffix(QString::fromUtf8(bad)), QString()) << bad;
}

class StubGrey final : public GreyMarketSecurities {
public:
  bool isGreyMarket(const QString& symbol) const override { return symbol == u"09999.HK"; }
};
class StubKinds final : public SecurityKinds {
public:
  core::AssetTargetType kindOf(const QString& symbol) const override {
    return symbol == u"510300.SH" ? core::AssetTargetType::etf : core::AssetTargetType::stock;
  }
};

TEST(AssetDetailNavigation, MarketDecidesThePage) {
  QList<QPair<QString, QVariantMap>> opened;
  QStringList infos;
  AppUtilsHost host;
  host.navigate = [&](const QString& path, const QVariantMap& arguments) { opened.append({path, arguments}); };
  host.showInfo = [&](const QString& text) { infos << text; };
  AppUtils::setHost(host);
  AppUtils::setGreyMarketSecurities(std::make_shared<StubGrey>());
  AppUtils::setSecurityKinds(std::make_shared<StubKinds>());

  struct Row {
    const char* symbol;
    const char* path;  // empty: the toast and nothing opened
  };
  const Row rows[] = {{"600000.SH", AppUtils::kAssetDetailPath},  {"510300.SH", AppUtils::kAssetDetailPath},
                      {"00700.hk", AppUtils::kAssetDetailPath},   {"AAPL.US", AppUtils::kAssetDetailPath},
                      {"000001.sz", AppUtils::kAssetDetailPath},  {"09999.HK", AppUtils::kGreyMarketDetailPath},
                      {"7203.JP", ""},                            {"00700", ""}};
  for (const Row& row : rows) {
    opened.clear();
    infos.clear();
    async::blockingWait(AppUtils::interceptForAssetDetailPage(nullptr, QString::fromUtf8(row.symbol)));
    if (*row.path == '\0') {
      EXPECT_TRUE(opened.isEmpty()) << row.symbol;
      EXPECT_EQ(infos, QStringList{QStringLiteral("暂不支持查看行情，敬请期待")}) << row.symbol;
      continue;
    }
    ASSERT_EQ(opened.size(), 1) << row.symbol;
    EXPECT_EQ(opened[0].first, QString::fromUtf8(row.path));
    EXPECT_EQ(opened[0].second.value(QStringLiteral("assetId")).toString(), QString::fromUtf8(row.symbol));
    if (opened[0].first == u"/quotes/grey_market_detail") {
      EXPECT_EQ(opened[0].second.value(QStringLiteral("name")), QVariant(QString()));
    } else {
      const auto kind = opened[0].second.value(QStringLiteral("targetType")).value<core::AssetTargetType>();
      EXPECT_EQ(kind, QString::fromUtf8(row.symbol) == u"510300.SH" ? core::AssetTargetType::etf
                                                                    : core::AssetTargetType::stock);
    }
  }
  AppUtils::setHost({});
  AppUtils::setGreyMarketSecurities(nullptr);
  AppUtils::setSecurityKinds(nullptr);
}

}  // namespace
}  // namespace qorvi
