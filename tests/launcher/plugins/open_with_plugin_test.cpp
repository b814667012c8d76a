#include "launcher/plugins/open_with_plugin.h"

#include "plugin_fixture.h"
#include "support/test_support.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace qorvi::launcher;
using namespace qorvi::launcher::test;

namespace {

class OpenWithTest : public ::testing::Test {
protected:
  OpenWithTest() {
    engine.add<OpenWithPlugin>("OpenWithPlugin", [this](const QUrl& url) {
      opened << url;
      return true;
    });
  }

  MethodReply open(json args) {
    return engine.call(QStringLiteral("open_with"), QStringLiteral("openFile"), std::move(args));
  }

  QString make(const char* name, const QByteArray& content, bool executable = false) {
    const QString path = dir.file(QString::fromLatin1(name));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
    if (executable) {
      f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    return path;
  }

  Engine engine;
  qorvi::test::TempDir dir;
  QList<QUrl> opened;
};

TEST_F(OpenWithTest, OpensAnExistingDocument) {
  const QString path = make("orders.csv", "a,b\n");
  const MethodReply reply = open(json{{"path", path.toStdString()}});
  ASSERT_TRUE(reply.isSuccess());
  EXPECT_EQ(reply.value, true);
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0], QUrl::fromLocalFile(path));
}

TEST_F(OpenWithTest, RefusesWhatIsNotAnOpenableDocument) {
  const QString script = make("report.csv", "#!/bin/sh\nrm -rf ~\n", true);
  const QString entry = make("report.desktop", "[Desktop Entry]\nType=Application\nExec=xterm\n");
  const QString exe = make("setup.exe", "MZ");
  QFile::link(script, dir.file("link.csv"));
  const struct {
    json args;
    const char* code;
  } cases[] = {
      {json{{"path", dir.file("missing.csv").toStdString()}}, "not_found"},
      {json{{"path", dir.path().toStdString()}}, "not_found"},
      {json{{"path", "orders.csv"}}, "bad_args"},
      {json{{"path", ""}}, "bad_args"},
      {json{{"path", 42}}, "bad_args"},
      {json::array({"x"}), "bad_args"},
      {json{{"path", script.toStdString()}}, "refused"},
      {json{{"path", dir.file("link.csv").toStdString()}}, "refused"},
      {json{{"path", entry.toStdString()}}, "refused"},
      {json{{"path", exe.toStdString()}}, "refused"},
  };
  for (const auto& c : cases) {
    const MethodReply reply = open(c.args);
    EXPECT_EQ(reply.kind, MethodReply::Kind::Error) << c.args.dump();
    EXPECT_EQ(reply.code, QLatin1String(c.code)) << c.args.dump();
  }
  EXPECT_TRUE(opened.isEmpty());
}

}  // namespace
