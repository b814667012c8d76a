// The request header step per request, with a signed-in user: a fresh device
// description (a platform that answers at once), the RSA-2048 SHA-256
// signature and the X-Sign digest. Reports p50/p99 of the step and, measured
// in the same run, a bare EVP_DigestSign of the same canonical string, so the
// step's own cost beyond signing shows as excess_p50_us. The bare signature's
// p99 is reported too: on a loaded machine both p99s show the scheduler, not
// the step.
// Targets: step p50 <= 1.5 ms, p99 <= 4 ms; excess at p50 <= 0.2 ms.
#include "app/core/utils/request/header_interceptor.h"

#include "async/blocking_wait.h"
#include "native_bridge/device_info_api.h"
#include "native_bridge/device_platform.h"
#include "security/header_signature.h"
#include "security/secrets.h"
#include "storage/preferences.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <vector>

using namespace qorvi;

namespace {

class InstantPlatform final : public native_bridge::DevicePlatform {
public:
  QCoro::Task<native_bridge::PlatformResult<native_bridge::PackageInfo>> packageInfo() override {
    co_return native_bridge::PackageInfo{QStringLiteral("2.3.1"), QStringLiteral("231")};
  }
  QCoro::Task<native_bridge::PlatformResult<native_bridge::ComputerInfo>> computerInfo() override {
    co_return native_bridge::ComputerInfo{QStringLiteral("Desk 9"), QStringLiteral("trader"), 14, 2};
  }
  QCoro::Task<native_bridge::PlatformResult<QString>> localeName() override { co_return QStringLiteral("zh_CN"); }
};

QString privateBody(EVP_PKEY* key) {
  PKCS8_PRIV_KEY_INFO* info = EVP_PKEY2PKCS8(key);
  unsigned char* der = nullptr;
  const int len = i2d_PKCS8_PRIV_KEY_INFO(info, &der);
  const QByteArray bytes(reinterpret_cast<const char*>(der), len);
  OPENSSL_free(der);
  PKCS8_PRIV_KEY_INFO_free(info);
  return QString::fromLatin1(bytes.toBase64());
}

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

void BM_HeaderStep(benchmark::State& state) {
  EVP_PKEY* key = EVP_RSA_gen(2048);
  const QString keyBody = privateBody(key);
  security::setSecretsSource([] {
    return security::SecuritySecrets{QStringLiteral("k3y-S@lt-0123456789A"), QStringLiteral("m3ssage-S@lt-0123456789ABCD"),
                                     {}};
  });
  core::HeaderStepHost host;
  host.user = [keyBody] {
    return core::HeaderStepHost::UserState{QStringLiteral("user-session-1"), keyBody, QStringLiteral("u-1"),
                                           QStringLiteral("+852-91234567")};
  };
  host.language = [] { return QStringLiteral("zh_cn"); };
  core::HeaderStepHost::install(host);

  QTemporaryDir dir;
  native_bridge::DeviceInfoAPI devices(storage::Preferences::open(dir.filePath(QStringLiteral("p.db"))).value(),
                                       std::make_shared<InstantPlatform>());
  const QUrl base(QStringLiteral("https://api.broker.test"));
  auto step = core::getHeaderInterceptor(false, {nullptr, &devices, [base] { return QList<QUrl>{base}; }});

  app_core::request::RequestOptions options;
  options.baseUrl = base;
  options.path = QStringLiteral("/account/newOrder/v3");
  options.headers.set("X-Request-Id", "0123456789abcdef0123456789abcdef");
  options.bodyBytes = R"({"stockCode":"00700","price":"321.4","qty":100,"side":"B","accountNo":"A-1"})";

  // The same canonical string, signed bare with an already parsed key.
  const QByteArray canonical =
      security::HeaderSignature{QStringLiteral("9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08"),
                                QStringLiteral("POST"), options.path, QStringLiteral("0"),
                                QStringLiteral("3f1c2b9e-5d7a-4c1e-9f00-aa11bb22cc33"),
                                QStringLiteral("0123456789abcdef0123456789abcdef"), QStringLiteral("user-session-1"),
                                QString(), 1700000000123}
          .toUrlString()
          .toUtf8();
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  unsigned char signature[512];

  std::vector<double> stepUs;
  std::vector<double> bareUs;
  QElapsedTimer timer;
  for (auto _ : state) {
    QCoreApplication::processEvents();  // the previous request's turn is released on the loop
    timer.start();
    const auto result = async::blockingWait(step->onRequest(options));
    stepUs.push_back(static_cast<double>(timer.nsecsElapsed()) / 1000.0);
    if (!std::holds_alternative<app_core::request::StepNext<app_core::request::RequestOptions>>(result)) {
      state.SkipWithError("the header step refused the request");
      break;
    }
    timer.start();
    size_t length = sizeof(signature);
    EVP_DigestSignInit(ctx, nullptr, EVP_sha256(), nullptr, key);
    EVP_DigestSign(ctx, signature, &length, reinterpret_cast<const unsigned char*>(canonical.constData()),
                   static_cast<size_t>(canonical.size()));
    bareUs.push_back(static_cast<double>(timer.nsecsElapsed()) / 1000.0);
    benchmark::DoNotOptimize(signature);
  }
  if (!stepUs.empty()) {
    state.counters["step_p50_us"] = percentile(stepUs, 0.50);
    state.counters["step_p99_us"] = percentile(stepUs, 0.99);
    state.counters["bare_sign_p50_us"] = percentile(bareUs, 0.50);
    state.counters["bare_sign_p99_us"] = percentile(bareUs, 0.99);
    state.counters["excess_p50_us"] = percentile(stepUs, 0.50) - percentile(bareUs, 0.50);
  }
  EVP_MD_CTX_free(ctx);
  EVP_PKEY_free(key);
  core::HeaderStepHost::install({});
  security::setSecretsSource({});
}
BENCHMARK(BM_HeaderStep)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
