// The sub-window's kind from its start arguments, and its frame pieces.
#include "app/core/window/sub_window.h"
#include "app/core/window/sub_window_app_bar.h"
#include "app/core/window/sub_window_hand_over.h"
#include "app/config/deployment_settings.h"
#include "app/core/window/window_info.h"
#include "app/root/startup/main.h"
#include "async/blocking_wait.h"
#include "navigator/navigator.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;

TEST(SubWindowEntryTest, WindowFlagFromArguments) {
  struct Case {
    QStringList arguments;
    const char* flag;
  };
  const Case cases[] = {
      {{"multi_window", "3", R"({"type":"settings","initialIndex":4})"}, "settings"},
      {{"multi_window", "3"}, "sub_window"},
      {{"multi_window", "3", R"({"type":""})"}, "sub_window"},
      {{"multi_window", "3", R"({"type":7})"}, "sub_window"},
      {{"multi_window", "3", R"({"kind":"settings"})"}, "sub_window"},
      {{"multi_window", "3", "not json"}, "sub_window"},
      {{"multi_window", "3", R"(["settings"])"}, "sub_window"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(subWindowFlag(c.arguments), QString::fromUtf8(c.flag)) << c.arguments.join(' ').toStdString();
  }
}

class TitledInfo final : public window::WindowInfo {
public:
  [[nodiscard]] QString type() const override { return QStringLiteral("titled"); }
  [[nodiscard]] QString title(const QWidget*) const override { return _title; }
  void rename(const QString& title) {
    _title = title;
    notifyListeners();
  }

private:
  QString _title = QStringLiteral("设置");
};

// The main window's settings reach a sub-window through its description; a
// missing or broken hand-over leaves the defaults, and the member is taken out
// of what the window's code reads.
TEST(SubWindowEntryTest, SettingsComeWithTheDescriptionAndLeaveIt) {
  using config::DeploymentSettings;
  using Secret = DeploymentSettings::Secret;
  const QByteArray mainFile = R"({"environments":{"dev":{"api":"api.hand-over.test:7443"}},
      "secrets":{"keySalt":"0123456789abcdefghij","quotePassword":"654321"}})";
  const auto mainSettings = DeploymentSettings::fromJsonText(mainFile, QString(), QStringLiteral("main"));
  ASSERT_TRUE(mainSettings.errors.isEmpty()) << mainSettings.errors.join(u'\n').toStdString();
  DeploymentSettings::setShared(mainSettings.settings);
  const Json handed = window::withHandOver(Json{{"type", "settings"}, {"initialIndex", 4}});

  struct Case {
    const char* name;
    Json description;
    const char* apiHost;  // what the window then uses
    const char* keySalt;
  };
  Json broken = handed;
  broken[window::kHandOverKey]["deploymentSettings"] = "{\"secrets\":{\"nope\":1}}";
  Json wrongKind = handed;
  wrongKind[window::kHandOverKey] = 7;
  const QString defaultApi = DeploymentSettings::defaults().host(DeploymentSettings::Environment::dev,
                                                                 DeploymentSettings::Host::api);
  const Case cases[] = {
      {"handed over", handed, "api.hand-over.test:7443", "0123456789abcdefghij"},
      {"none", Json{{"type", "settings"}, {"initialIndex", 4}}, nullptr, ""},
      {"broken", broken, nullptr, ""},
      {"not an object", wrongKind, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DeploymentSettings::setShared(mainSettings.settings);
    const QStringList arguments =
        window::takeHandOver({QStringLiteral("multi_window"), QStringLiteral("3"), json::toQString(c.description)});
    const DeploymentSettings& got = DeploymentSettings::shared();
    EXPECT_EQ(got.host(DeploymentSettings::Environment::dev, DeploymentSettings::Host::api),
              c.apiHost ? QString::fromLatin1(c.apiHost) : defaultApi);
    EXPECT_EQ(got.secret(Secret::keySalt), QString::fromLatin1(c.keySalt));
    EXPECT_TRUE(got.secret(Secret::quotePassword).isEmpty());
    ASSERT_EQ(arguments.size(), 3);
    EXPECT_EQ(json::parse(arguments.at(2).toUtf8()), (Json{{"type", "settings"}, {"initialIndex", 4}}));
  }
  DeploymentSettings::setShared(DeploymentSettings::defaults());
}

TEST(SubWindowEntryTest, FrameShowsTheDescriptionsTitleAndFollowsIt) {
  auto info = std::make_shared<TitledInfo>();
  window::SubWindow frame(info, [](QWidget* parent) { return new QLabel(QStringLiteral("content"), parent); });
  auto* title = frame.findChild<QLabel*>(QStringLiteral("subWindowTitle"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), QStringLiteral("设置"));
  EXPECT_EQ(frame.findChild<QWidget*>(QStringLiteral("subWindowTitleRow"))->minimumHeight(), 36);
  ASSERT_NE(frame.content(), nullptr);
  info->rename(QStringLiteral("消息通知"));
  EXPECT_EQ(title->text(), QStringLiteral("消息通知"));
}

TEST(SubWindowEntryTest, AppBarBackControl) {
  window::SubWindowAppBar plain;
  EXPECT_EQ(plain.sizeHint().height(), 28);
  EXPECT_EQ(plain.findChild<QWidget*>(QStringLiteral("subWindowBack")), nullptr);

  int backs = 0;
  window::SubWindowAppBar withCallback(QStringLiteral("t"), true, [&backs] { ++backs; });
  withCallback.resize(300, 28);
  withCallback.show();
  auto* back = withCallback.findChild<QWidget*>(QStringLiteral("subWindowBack"));
  ASSERT_NE(back, nullptr);
  QTest::mouseClick(back, Qt::LeftButton);
  EXPECT_EQ(backs, 1);
}

// A page with the bar (back shown, no callback) on a real page stack.
navigator::RoutePtr barPage(const QString& name) {
  return navigator::Route::page(
      navigator::RouteSettings{name, {}},
      [](QWidget* parent, const navigator::RouteSettings&) {
        auto* page = new QWidget(parent);
        auto* bar = new window::SubWindowAppBar(QStringLiteral("t"), true, {}, page);
        bar->resize(300, 28);
        return page;
      },
      navigator::TransitionType::none);
}

void tapBack(const navigator::RoutePtr& route) {
  auto* back = route->widget()->findChild<QWidget*>(QStringLiteral("subWindowBack"));
  ASSERT_NE(back, nullptr);
  QTest::mouseClick(back, Qt::LeftButton);
}

TEST(SubWindowEntryTest, AppBarBackWithoutCallbackClosesThePageOfItsStack) {
  navigator::Navigator navigator;
  navigator.resize(400, 300);
  navigator.show();

  // The only page: there is nothing to go back to and it stays.
  (void)navigator.push(barPage(QStringLiteral("/")));
  tapBack(navigator.topRoute());
  ASSERT_EQ(navigator.routes().size(), 1u);
  EXPECT_EQ(navigator.topRoute()->name(), "/");

  // Above another page: back closes it and returns to the first.
  QCoro::Task<QVariant> second = navigator.push(barPage(QStringLiteral("second")));
  navigator::RoutePtr top = navigator.topRoute();
  tapBack(top);
  ASSERT_EQ(navigator.routes().size(), 1u);
  EXPECT_EQ(navigator.topRoute()->name(), "/");
  EXPECT_FALSE(top->isActive());
  EXPECT_FALSE(async::blockingWait(std::move(second)).isValid());
}

}  // namespace
