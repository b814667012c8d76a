// AppUtils' save and open panels through the launcher's "file_selector"
// plug-in: what each asks the host, and what a chosen path, a cancel, a
// refusal and a host without the plug-in come back as.
#include "app/core/utils/app_utils.h"

#include "async/blocking_wait.h"
#include "plugin_host/default_messenger.h"
#include "plugin_host/method_codec.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace qorvi {
namespace {

// The plug-in's side: records each call and answers it at once.
class FileSelector final : public host::BinaryMessenger {
public:
  QString method;
  host::json arguments;
  host::MethodReply answer = host::MethodReply::success(nullptr);

  void send(const QString& channel, const QByteArray& message, Reply reply) override {
    EXPECT_EQ(channel, "file_selector");
    const auto call = host::codec::decodeCall(message);
    ASSERT_TRUE(call.has_value());
    method = call->method;
    arguments = call->arguments;
    reply(host::codec::encodeReply(answer));
  }
  void setMessageHandler(const QString&, Handler) override {}
};

class FilePanelTest : public ::testing::Test {
protected:
  void SetUp() override {
    _savedHost = AppUtils::host();
    // No hooks: the panels go to the plug-in.
    AppUtils::setHost({});
    host::setDefaultMessenger(&plugin);
  }
  void TearDown() override {
    host::setDefaultMessenger(nullptr);
    AppUtils::setHost(_savedHost);
  }

  FileSelector plugin;

private:
  AppUtilsHost _savedHost;
};

TEST_F(FilePanelTest, SavePanelAsksWithTheNameAndOneTypeGroup) {
  plugin.answer = host::MethodReply::success("/home/amy/Documents/statement-2026-03.pdf");
  const auto path = async::blockingWait(AppUtils::savePath(QStringLiteral("statement-2026-03"), QStringLiteral("pdf")));
  EXPECT_EQ(path, QStringLiteral("/home/amy/Documents/statement-2026-03.pdf"));
  EXPECT_EQ(plugin.method, "getSavePath");
  EXPECT_EQ(plugin.arguments["suggestedName"], "statement-2026-03");
  // Without a label the group is named after its suffix.
  EXPECT_EQ(plugin.arguments["acceptedTypeGroups"],
            host::json::parse(R"([{"label":"pdf","extensions":["pdf"]}])"));
}

TEST_F(FilePanelTest, OpenPanelAsksForEveryExtensionUnderItsLabel) {
  plugin.answer = host::MethodReply::success("/tmp/layout.json");
  const auto path = async::blockingWait(
      AppUtils::openFilePath(QStringLiteral("布局"), {QStringLiteral("json"), QStringLiteral("qlayout")}));
  EXPECT_EQ(path, QStringLiteral("/tmp/layout.json"));
  EXPECT_EQ(plugin.method, "openFile");
  EXPECT_EQ(plugin.arguments["acceptedTypeGroups"],
            host::json::parse(R"([{"label":"布局","extensions":["json","qlayout"]}])"));
}

TEST_F(FilePanelTest, CancelIsNothingAndARefusalThrows) {
  const auto ask = [](bool save) {
    return save ? AppUtils::savePath(QStringLiteral("a"), QStringLiteral("csv"), QStringLiteral("CSV"))
                : AppUtils::openFilePath(QStringLiteral("CSV"), {QStringLiteral("csv")});
  };
  for (const bool save : {true, false}) {
    SCOPED_TRACE(save ? "save" : "open");
    plugin.answer = host::MethodReply::success(nullptr);
    EXPECT_EQ(async::blockingWait(ask(save)), std::nullopt);
    plugin.answer = host::MethodReply::error(QStringLiteral("busy"), QStringLiteral("a panel is already open"));
    EXPECT_THROW(async::blockingWait(ask(save)), std::runtime_error);
    host::setDefaultMessenger(nullptr);
    EXPECT_THROW(async::blockingWait(ask(save)), std::runtime_error);
    host::setDefaultMessenger(&plugin);
  }
}

}  // namespace
}  // namespace qorvi
