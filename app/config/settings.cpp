#include "app/config/settings.h"

#include "app/config/settings_p.h"
#include "app/config/config_texts.h"

namespace qorvi::config {

namespace detail {

using DS = DeploymentSettings;

static_assert(int(Env::dev) == int(DS::Environment::dev) && int(Env::mock) == int(DS::Environment::mock) &&
              int(Env::sit) == int(DS::Environment::sit) && int(Env::uat) == int(DS::Environment::uat) &&
              int(Env::prod) == int(DS::Environment::prod));

DS::Environment deploymentEnvironment(Env env) { return static_cast<DS::Environment>(env); }

const DeploymentSettings& deployment() { return DeploymentSettings::shared(); }

QString host(Env env, DS::Host h) { return deployment().host(deploymentEnvironment(env), h); }

QString address(const char* scheme, const QString& authority, QStringView path) {
  QString out = QLatin1String(scheme) + QStringLiteral("://") + authority;
  out.append(path);
  return out;
}

QString onFixedPort(Env hostEnv, DS::Host h, Env portEnv, DS::FixedPort port, quint16 fixed) {
  const DS& s = deployment();
  const quint16 p = s.fixedPort(deploymentEnvironment(portEnv), port).value_or(fixed);
  return s.hostName(deploymentEnvironment(hostEnv), h) + u':' + QString::number(p);
}

}  // namespace detail

namespace {

using DS = DeploymentSettings;
using detail::address;
using detail::host;

constexpr quint16 kMockServerPort = 3000;
constexpr quint16 kQrCodePagesPort = 18088;

// Per engine, for the engine's life.
struct State {
  Env env = CURRENT_ENV;
  bool localGeneralPages = false;
  AccountCardClickBehavior cardClick = AccountCardClickBehavior::ShowDetail;
};

State& state() {
  static State s;
  return s;
}

bool devOrMock(Env e) { return e == Env::dev || e == Env::mock; }

QString mockServer() {
  const QString configured = detail::deployment().sharedHost(DS::SharedHost::mockServer);
  const auto a = DS::parseAuthority(configured);
  const QString authority =
      a && !a->port ? a->host + u':' + QString::number(kMockServerPort) : configured;
  return address("http", authority, u"/mock/67");
}

}  // namespace

Env Settings::env() { return state().env; }
void Settings::setEnv(Env env) { state().env = env; }

Env Settings::nextDeveloperEnv(Env env) {
  switch (env) {
    case Env::dev:
      return Env::uat;
    case Env::uat:
      return Env::prod;
    default:
      return Env::dev;
  }
}

Env Settings::cycleEnv() {
  state().env = nextDeveloperEnv(state().env);
  return state().env;
}

bool Settings::useLocalGeneralPages() { return state().localGeneralPages; }
void Settings::setUseLocalGeneralPages(bool on) { state().localGeneralPages = on; }

AccountCardClickBehavior Settings::accountCardClickBehavior() { return state().cardClick; }
void Settings::setAccountCardClickBehavior(AccountCardClickBehavior behavior) { state().cardClick = behavior; }

AccountCardClickBehavior Settings::toggleAccountCardClickBehavior() {
  state().cardClick = state().cardClick == AccountCardClickBehavior::ShowDetail
                          ? AccountCardClickBehavior::SwitchTab
                          : AccountCardClickBehavior::ShowDetail;
  return state().cardClick;
}

QString Settings::accountCardClickBehaviorDesc() { return accountCardClickBehaviorDesc(state().cardClick); }

QString Settings::accountCardClickBehaviorDesc(AccountCardClickBehavior behavior) {
  const ConfigTexts& texts = ConfigTexts::installed();
  return texts.accountCardClickBehaviorDesc ? texts.accountCardClickBehaviorDesc(behavior) : QString();
}

QString Settings::baseUrl() {
  const Env e = env();
  return e == Env::mock ? mockServer() : address("https", host(e, DS::Host::api));
}

QString Settings::tradeBaseUrl() { return address("https", host(env(), DS::Host::trade)); }

QString Settings::generalWebUrl() {
  const Env e = env();
  if (devOrMock(e) && state().localGeneralPages) {
    return DS::shared().value(DS::Value::developerLocalPagesUrl) + QStringLiteral("/static/general");
  }
  return address("https", host(e, DS::Host::web), u"/static/general");
}

QString Settings::qrCodeLoginUrl() {
  const Env e = env();
  // The page receives a one-time login ticket: never over plain HTTP.
  if (e == Env::sit || e == Env::uat) {
    return address("https", detail::onFixedPort(e, DS::Host::web, e, DS::FixedPort::qrCode, kQrCodePagesPort),
                   u"/static/pages/");
  }
  return address("https", host(e, DS::Host::web), u"/static/pages/");
}

QString Settings::reportUrl() {
  const Env e = env();
  // Development builds report to the integration environment's collector.
  const Env target = e == Env::uat || e == Env::prod ? e : Env::sit;
  return address("https", host(target, DS::Host::web), u"/pclogs");
}

QString Settings::crpqUrl() {
  const Env target = env() == Env::prod ? Env::prod : Env::uat;
  return address("https", host(target, DS::Host::customer), u"/fund-trading");
}

QString Settings::fundIoUrl() {
  const Env target = env() == Env::prod ? Env::prod : Env::uat;
  return address("https", host(target, DS::Host::customer), u"/fundio");
}

QString Settings::onlineCustomerUrl() {
  return address("https", detail::deployment().sharedHost(DS::SharedHost::customerService), u"/cs-router");
}

QString Settings::aliCaptchaSceneId() {
  return detail::deployment().value(env() == Env::prod ? DS::Value::captchaSceneProd : DS::Value::captchaSceneTest);
}

QString Settings::aliCaptchaPrefix() { return detail::deployment().value(DS::Value::captchaProviderPrefix); }

QString Settings::aliCaptchaScriptUrl() { return detail::deployment().value(DS::Value::captchaProviderScriptUrl); }

QString Settings::getEnvSuffix() { return envName(env()); }

QString Settings::envDesc() {
  const ConfigTexts& texts = ConfigTexts::installed();
  return texts.envDesc ? texts.envDesc(env()) : QString();
}

bool Settings::isProd() { return env() == Env::prod; }

QString Settings::developerEntryCode() { return detail::deployment().value(DS::Value::developerEntryCode); }

}  // namespace qorvi::config
