#include "launcher/plugins/file_selector_plugin.h"

#include "plugin_fixture.h"
#include "support/test_support.h"

#include <QFile>
#include <QFileDialog>
#include <gtest/gtest.h>

using namespace qorvi::launcher;
using namespace qorvi::launcher::test;
using qorvi::test::waitUntil;

namespace {

class FileSelectorTest : public ::testing::Test {
protected:
  FileSelectorTest() {
    engine.add<FileSelectorPlugin>("FileSelectorPlugin");
    engine.window->show();
  }

  QFileDialog* dialog() {
    QFileDialog* found = nullptr;
    waitUntil([&] { return (found = engine.window->findChild<QFileDialog*>()) != nullptr; }, 3000);
    return found;
  }

  Engine engine;
  qorvi::test::TempDir dir;
};

TEST(FileSelectorFilters, TypeGroupsBecomeDialogFilters) {
  const json groups = json::array({
      json{{"label", "Spreadsheets"}, {"extensions", json::array({"xlsx", "csv"})}},
      json{{"label", "PDF"}, {"mimeTypes", json::array({"application/pdf"})}},
      json{{"label", "Any"}},
      // Nothing usable: dropped rather than widened to every file.
      json{{"label", "Broken"}, {"extensions", json::array({"*", "a b"})}},
      json{{"label", "Bogus"}, {"mimeTypes", json::array({"no/such-type"})}},
      "not a group",
  });
  EXPECT_EQ(FileSelectorPlugin::filtersFor(json{{"acceptedTypeGroups", groups}}),
            (QStringList{"Spreadsheets (*.xlsx *.csv)", "PDF (*.pdf)", "Any (*)"}));
  EXPECT_TRUE(FileSelectorPlugin::filtersFor(json{{"acceptedTypeGroups", "xlsx"}}).isEmpty());
}

TEST_F(FileSelectorTest, ACancelledPanelAnswersNull) {
  for (const char* method : {"openFile", "openFiles", "getSavePath", "getDirectoryPath"}) {
    auto reply = engine.start(QStringLiteral("file_selector"), QString::fromLatin1(method),
                              json{{"initialDirectory", "/no/such/dir"}});
    QFileDialog* d = dialog();
    ASSERT_NE(d, nullptr) << method;
    d->reject();
    ASSERT_TRUE(waitUntil([&] { return reply->has_value(); })) << method;
    EXPECT_TRUE((*reply)->isSuccess()) << method;
    EXPECT_TRUE((*reply)->value.is_null()) << method;
    ASSERT_TRUE(waitUntil([&] { return engine.window->findChild<QFileDialog*>() == nullptr; }));
  }
}

TEST_F(FileSelectorTest, OpenFilesAnswersEveryChosenPath) {
  for (const char* name : {"a.csv", "b.csv"}) {
    QFile f(dir.file(QString::fromLatin1(name)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  auto reply = engine.start(QStringLiteral("file_selector"), QStringLiteral("openFiles"),
                            json{{"initialDirectory", dir.path().toStdString()}, {"confirmButtonText", "Import"}});
  QFileDialog* d = dialog();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->fileMode(), QFileDialog::ExistingFiles);
  EXPECT_EQ(d->labelText(QFileDialog::Accept), QStringLiteral("Import"));
  d->selectFile(QStringLiteral("\"a.csv\" \"b.csv\""));
  static_cast<QDialog*>(d)->accept();
  ASSERT_TRUE(waitUntil([&] { return reply->has_value(); }));
  ASSERT_TRUE((*reply)->isSuccess());
  const json paths = (*reply)->value;
  ASSERT_TRUE(paths.is_array());
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_NE(paths.dump().find("a.csv"), std::string::npos);
  EXPECT_NE(paths.dump().find("b.csv"), std::string::npos);
}

TEST_F(FileSelectorTest, GetSavePathAnswersOnePath) {
  auto reply = engine.start(QStringLiteral("file_selector"), QStringLiteral("getSavePath"),
                            json{{"suggestedName", "positions.csv"}, {"initialDirectory", dir.path().toStdString()}});
  QFileDialog* d = dialog();
  ASSERT_NE(d, nullptr);
  static_cast<QDialog*>(d)->accept();
  ASSERT_TRUE(waitUntil([&] { return reply->has_value(); }));
  EXPECT_EQ((*reply)->value, dir.file("positions.csv").toStdString());
}

}  // namespace
