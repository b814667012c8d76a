#include "app/config/web_settings.h"

#include "app/config/settings.h"
#include "app/config/settings_p.h"

namespace qorvi::config {

namespace {

using DS = DeploymentSettings;

constexpr quint16 kOdsDevPort = 18445;
constexpr quint16 kOdsTestPort = 18446;

QString onStaticBase(QStringView path) {
  QString full = QStringLiteral("/static");
  full.append(path);
  return detail::address("https", detail::host(Settings::env(), DS::Host::web), full);
}

}  // namespace

QString WebSettings::fundUrl() { return onStaticBase(u"/funds"); }
QString WebSettings::profileUrl() { return onStaticBase(u"/profile"); }
QString WebSettings::exchangeUrl() { return onStaticBase(u"/exchange"); }
QString WebSettings::selectionUrl() { return onStaticBase(u"/selection"); }

QString WebSettings::odsPlatformUrl() {
  const Env e = Settings::env();
  const QStringView path = u"/mobile/#/";
  switch (e) {
    case Env::dev:
    case Env::mock:
      return detail::address("https", detail::onFixedPort(e, DS::Host::ods, e, DS::FixedPort::ods, kOdsDevPort),
                             path);
    case Env::sit:
    case Env::uat:
      // The integration environment has no ODS host of its own: it shares uat's.
      return detail::address(
          "https", detail::onFixedPort(Env::uat, DS::Host::ods, e, DS::FixedPort::ods, kOdsTestPort), path);
    case Env::prod:
      break;
  }
  return detail::address("https", detail::host(Env::prod, DS::Host::ods), path);
}

}  // namespace qorvi::config
