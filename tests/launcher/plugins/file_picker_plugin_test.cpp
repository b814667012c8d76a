#include "launcher/plugins/file_picker_plugin.h"

#include "plugin_fixture.h"
#include "support/test_support.h"

#include <QFile>
#include <QFileDialog>
#include <gtest/gtest.h>

using namespace qorvi::launcher;
using namespace qorvi::launcher::test;
using qorvi::test::waitUntil;

namespace {

class FilePickerTest : public ::testing::Test {
protected:
  FilePickerTest() {
    engine.add<FilePickerPlugin>("FilePickerPlugin");
    engine.window->show();
  }

  QFileDialog* dialog() {
    QFileDialog* found = nullptr;
    waitUntil([&] { return (found = engine.window->findChild<QFileDialog*>()) != nullptr; }, 3000);
    return found;
  }

  void touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }

  Engine engine;
  qorvi::test::TempDir dir;
};

TEST_F(FilePickerTest, ACancelledDialogAnswersNull) {
  for (const char* method : {"pickFiles", "saveFile", "getDirectoryPath"}) {
    auto reply = engine.start(QStringLiteral("file_picker"), QString::fromLatin1(method), json::object());
    QFileDialog* d = dialog();
    ASSERT_NE(d, nullptr) << method;
    EXPECT_TRUE(d->isModal());
    EXPECT_FALSE(reply->has_value()) << "answered before the user chose";
    d->reject();
    ASSERT_TRUE(waitUntil([&] { return reply->has_value(); })) << method;
    EXPECT_TRUE((*reply)->isSuccess()) << method;
    EXPECT_TRUE((*reply)->value.is_null()) << method;
    ASSERT_TRUE(waitUntil([&] { return engine.window->findChild<QFileDialog*>() == nullptr; }));
  }
}

TEST_F(FilePickerTest, PickFilesAnswersTheChosenPathsAndFiltersByExtension) {
  touch(dir.file("quotes.csv"));
  auto reply = engine.start(QStringLiteral("file_picker"), QStringLiteral("pickFiles"),
                            json{{"allowMultiple", false},
                                 {"allowedExtensions", json::array({"csv", ".XLSX", "x) (*", 7})},
                                 {"dialogTitle", "Import"},
                                 {"initialDirectory", dir.path().toStdString()}});
  QFileDialog* d = dialog();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->windowTitle(), QStringLiteral("Import"));
  EXPECT_EQ(d->nameFilters(), QStringList{QStringLiteral("Files (*.csv *.XLSX)")});
  EXPECT_EQ(d->fileMode(), QFileDialog::ExistingFile);
  d->selectFile(dir.file("quotes.csv"));
  static_cast<QDialog*>(d)->accept();
  ASSERT_TRUE(waitUntil([&] { return reply->has_value(); }));
  EXPECT_EQ((*reply)->value, json::array({dir.file("quotes.csv").toStdString()}));
}

TEST_F(FilePickerTest, OneDialogAtATime) {
  auto first = engine.start(QStringLiteral("file_picker"), QStringLiteral("pickFiles"));
  ASSERT_NE(dialog(), nullptr);
  const MethodReply second = engine.call(QStringLiteral("file_picker"), QStringLiteral("pickFiles"));
  EXPECT_EQ(second.code, QStringLiteral("already_active"));
  dialog()->reject();
  ASSERT_TRUE(waitUntil([&] { return first->has_value(); }));
}

TEST_F(FilePickerTest, SaveSuggestsOnlyAFileName) {
  auto reply = engine.start(QStringLiteral("file_picker"), QStringLiteral("saveFile"),
                            json{{"fileName", "../../.bashrc/orders.xlsx"},
                                 {"allowedExtensions", json::array({"xlsx"})},
                                 {"initialDirectory", dir.path().toStdString()}});
  QFileDialog* d = dialog();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptSave);
  EXPECT_EQ(d->defaultSuffix(), QStringLiteral("xlsx"));
  static_cast<QDialog*>(d)->accept();
  ASSERT_TRUE(waitUntil([&] { return reply->has_value(); }));
  EXPECT_EQ((*reply)->value, dir.file("orders.xlsx").toStdString());
}

TEST(FilePickerLifetime, AnEngineEndingAnswersItsOpenCall) {
  QWidget window;
  auto* view = new QWidget(&window);
  qorvi::host::HostMessenger messenger(view);
  auto registry = std::make_unique<qorvi::host::PluginRegistry>(messenger.pluginSide(), view);
  FilePickerPlugin::registerWithRegistrar(registry->registrarForPlugin(QStringLiteral("FilePickerPlugin")));
  qorvi::host::EngineMessenger app(messenger.abi());
  window.show();

  std::optional<MethodReply> reply;
  qorvi::host::MethodChannel(app, QStringLiteral("file_picker"))
      .invokeMethod(QStringLiteral("getDirectoryPath"), nullptr, [&](MethodReply r) { reply = std::move(r); });
  ASSERT_TRUE(waitUntil([&] { return window.findChild<QFileDialog*>() != nullptr; }));
  registry.reset();
  ASSERT_TRUE(reply.has_value());
  EXPECT_TRUE(reply->isSuccess());
  EXPECT_TRUE(reply->value.is_null());
  EXPECT_EQ(window.findChild<QFileDialog*>(), nullptr);
}

TEST_F(FilePickerTest, ArgumentsMustBeAMap) {
  const MethodReply reply = engine.call(QStringLiteral("file_picker"), QStringLiteral("pickFiles"), json::array());
  EXPECT_EQ(reply.code, QStringLiteral("bad_args"));
  EXPECT_EQ(engine.window->findChild<QFileDialog*>(), nullptr);
}

}  // namespace
