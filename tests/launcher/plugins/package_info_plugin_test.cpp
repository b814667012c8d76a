#include "launcher/plugins/package_info_plugin.h"

#include "plugin_fixture.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace qorvi::launcher;
using namespace qorvi::launcher::test;

namespace {

// Sets the application's identity for one test and puts the old one back.
class AppIdentity {
public:
  AppIdentity(const char* name, const char* domain, const char* version)
      : _name(QCoreApplication::applicationName()),
        _domain(QCoreApplication::organizationDomain()),
        _version(QCoreApplication::applicationVersion()) {
    QCoreApplication::setApplicationName(QString::fromLatin1(name));
    QCoreApplication::setOrganizationDomain(QString::fromLatin1(domain));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(version));
  }
  ~AppIdentity() {
    QCoreApplication::setApplicationName(_name);
    QCoreApplication::setOrganizationDomain(_domain);
    QCoreApplication::setApplicationVersion(_version);
  }

private:
  QString _name, _domain, _version;
};

TEST(PackageInfoPluginTest, VersionAndBuildNumberComeApart) {
  Engine engine;
  engine.add<PackageInfoPlugin>("PackageInfoPlugin");
  {
    AppIdentity identity("qorvi", "com.example.qorvi", "3.12.0+3120");
    EXPECT_EQ(engine.call(QStringLiteral("package_info"), QStringLiteral("getAll")).value,
              (json{{"appName", "qorvi"},
                    {"packageName", "com.example.qorvi"},
                    {"version", "3.12.0"},
                    {"buildNumber", "3120"},
                    {"buildSignature", ""},
                    {"installerStore", nullptr}}));
  }
  {
    AppIdentity identity("qorvi", "com.example.qorvi", "3.12.0");
    const json info = engine.call(QStringLiteral("package_info"), QStringLiteral("getAll")).value;
    EXPECT_EQ(info["version"], "3.12.0");
    EXPECT_EQ(info["buildNumber"], "");
  }
}

}  // namespace
