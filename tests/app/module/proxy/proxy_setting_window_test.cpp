// The proxy page, offscreen: its checks and toasts, the input filters, the
// on/off choice, the throttled buttons, and the connection test through the
// candidate proxy, which leaves the engine's own route alone.
#include "app/module/proxy/proxy_open_radio_group.h"
#include "app/module/proxy/proxy_setting_page.h"
#include "app/module/proxy/proxy_setting_view_model.h"
#include "app/module/proxy/proxy_setting_window.h"
#include "app/core/window/window_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/button/checker.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/loading/loading_controller.h"
#include "app/widgets/text_field/general_text_form_field.h"
#include "app/widgets/widget_events.h"
#include "app_theme/custom_color.h"
#include "proxy_test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

using namespace qorvi;
using namespace qorvi::proxy;
using namespace qorvi::proxy::ptest;

const QString kTypeToast = QStringLiteral("请选择类型");
const QString kAddressToast = QStringLiteral("请输入服务器地址");
const QString kPortToast = QStringLiteral("请输入范围为0-65535的端口");

class ProxyWindowTest : public ProxyEngineFixture {
protected:
  void SetUp() override {
    ProxyEngineFixture::SetUp();
    run(ProxyTool::initProxy());
    vm = std::make_unique<ProxySettingViewModel>(ProxyTool::shared());
    vm->setCloseWindow([this] { ++closed; });
    page = new ProxySettingPage(*vm, QMargins(), &root);
    root.resize(ProxySettingWindow::kSize);
    ui::LoadingController::instance().dismiss();
  }
  void TearDown() override {
    delete page;
    vm->dispose();
    vm.reset();
    ProxyTool::shared().updateProxyOn(false);
    run(ProxyTool::shared().persisted());
    ui::LoadingController::instance().dismiss();
    ProxyEngineFixture::TearDown();
  }

  [[nodiscard]] static std::optional<QString> toast() {
    const auto& content = ui::LoadingController::instance().content();
    return content ? content->status : std::nullopt;
  }
  // Types into an input as the user does, one character at a time.
  void type(ProxyInputType input, const QString& text) {
    QLineEdit* edit = page->input(input)->lineEdit();
    for (const QChar c : text) {
      QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
  [[nodiscard]] QString shown(ProxyInputType input) const { return page->input(input)->text(); }
  void fillOn(const QString& port) {
    page->radioGroup()->choose(0);
    page->chooseType(1);
    vm->store().address = QStringLiteral("127.0.0.1");
    vm->store().port = port;
  }

  QWidget root;
  std::unique_ptr<ProxySettingViewModel> vm;
  ProxySettingPage* page = nullptr;
  int closed = 0;
};

TEST_F(ProxyWindowTest, ConfirmChecksOnlyWhileOnAndPortsRunFromZeroTo65535) {
  struct Row {
    const char* port;
    std::optional<QString> toast;
  };
  const Row rows[] = {{"65535", std::nullopt}, {"0", std::nullopt}, {"65536", kPortToast}, {"", kPortToast},
                      {"99999999", kPortToast}};
  for (const Row& row : rows) {
    ui::LoadingController::instance().dismiss();
    fillOn(QString::fromLatin1(row.port));
    vm->updateConfigAndConnect(page);
    if (row.toast) {
      EXPECT_EQ(toast(), row.toast) << row.port;
    } else {
      // The loading box, then the record in force everywhere.
      EXPECT_EQ(toast(), std::optional<QString>(QStringLiteral("加载中..."))) << row.port;
      EXPECT_TRUE(ProxyTool::shared().isOn());
      EXPECT_EQ(ProxyTool::shared().settings().port, QString::fromLatin1(row.port));
    }
  }
  // The order of the checks: type, address, port.
  vm->clearProxySetting();
  page->radioGroup()->choose(0);
  vm->updateConfigAndConnect(page);
  EXPECT_EQ(toast(), kTypeToast);
  page->chooseType(1);
  vm->updateConfigAndConnect(page);
  EXPECT_EQ(toast(), kAddressToast);
}

TEST_F(ProxyWindowTest, OffConfirmsWithoutChecksAndClosesTheWindowASecondLater) {
  fillOn(QStringLiteral("99999"));
  page->radioGroup()->choose(1);
  vm->updateConfigAndConnect(page);
  EXPECT_FALSE(ProxyTool::shared().isOn());
  EXPECT_EQ(ProxyTool::shared().settings(), ProxySettingsModel());
  EXPECT_EQ(closed, 0);
  ASSERT_TRUE(test::waitUntil([&] { return closed == 1; }, 3000));
  EXPECT_FALSE(toast());
}

TEST_F(ProxyWindowTest, InputsDropRefusedCharactersAndThePortTakesDigitsOnly) {
  struct Row {
    QString typed;
    QString kept;
  };
  const Row rows[] = {
      {QStringLiteral("proxy.example:80"), QStringLiteral("proxy.example:80")},
      {QStringLiteral("代理host中文"), QStringLiteral("host")},
      // The radicals and extension A (U+2E80-U+4DFF) stay; U+4E00-U+9FA5 goes.
      {QString::fromUtf8("\u2E80\u3400\u4DFF\u4E00\u9FA5\u9FA6"), QString::fromUtf8("\u2E80\u3400\u4DFF\u9FA6")},
      {QString::fromUtf8("a\tb\u00BF\u00A0c\U0001F600"), QString::fromUtf8("ab\u00A0c")},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(ProxySettingPage::filterInput(row.typed), row.kept) << row.typed.toStdString();
  }

  page->radioGroup()->choose(0);
  type(ProxyInputType::address, QStringLiteral("h代理ost"));
  EXPECT_EQ(shown(ProxyInputType::address), QStringLiteral("host"));
  EXPECT_EQ(vm->store().address.value(), QStringLiteral("host"));
  type(ProxyInputType::port, QStringLiteral("8a0"));
  EXPECT_EQ(shown(ProxyInputType::port), QStringLiteral("80"));
  vm->store().port = QString();
  vm->setInputController(vm->store().record());
  // A paste: the whole text in one edit.
  QTest::sendKeyEvent(QTest::Click, page->input(ProxyInputType::port)->lineEdit(), Qt::Key_unknown,
                      QStringLiteral("8080"), Qt::NoModifier);
  EXPECT_EQ(vm->store().port.value(), QStringLiteral("8080"));
  EXPECT_EQ(shown(ProxyInputType::port), QStringLiteral("8080"));
  EXPECT_EQ(ProxySettingPage::formatPort(QStringLiteral("80"), QStringLiteral("80x")), QStringLiteral("80"));
}

TEST_F(ProxyWindowTest, OffClearsEverythingAndTheAutoConnectBoxOnlyWorksWhileOn) {
  page->radioGroup()->choose(0);
  page->chooseType(1);
  type(ProxyInputType::address, QStringLiteral("h"));
  type(ProxyInputType::port, QStringLiteral("1"));
  type(ProxyInputType::username, QStringLiteral("u"));
  type(ProxyInputType::password, QStringLiteral("p"));
  page->tapAutoConnect();
  EXPECT_TRUE(page->autoConnectBox()->value());
  EXPECT_EQ(page->typeText(), QStringLiteral("Http/Https"));

  page->radioGroup()->choose(1);
  for (int i = 0; i < kProxyInputCount; ++i) {
    EXPECT_TRUE(shown(static_cast<ProxyInputType>(i)).isEmpty()) << i;
  }
  EXPECT_FALSE(vm->store().autoConnect.value());
  EXPECT_EQ(page->typeText(), QStringLiteral("请选择类型"));
  EXPECT_FALSE(page->input(ProxyInputType::address)->isEnabled());

  // While off a tap changes nothing, and a true value shows unticked.
  vm->store().autoConnect = true;
  page->tapAutoConnect();
  EXPECT_TRUE(vm->store().autoConnect.value());
  EXPECT_FALSE(page->autoConnectBox()->value());

  // On again: the inputs stay empty.
  page->radioGroup()->choose(0);
  EXPECT_TRUE(vm->store().on.value());
  EXPECT_TRUE(shown(ProxyInputType::address).isEmpty());
  EXPECT_TRUE(page->input(ProxyInputType::address)->isEnabled());
  EXPECT_EQ(page->radioGroup()->selectedIndex(), 0);
}

TEST_F(ProxyWindowTest, ASecondTapWithin300MsIsIgnored) {
  int tests = 0;
  vm->setConnectionTest([&](ProxySettingsModel) -> QCoro::Task<bool> {
    ++tests;
    co_return true;
  });
  fillOn(QStringLiteral("8080"));
  page->testButton()->press();
  page->testButton()->press();
  test::drainEvents();
  EXPECT_EQ(tests, 1);
  EXPECT_EQ(page->testStatusLabel()->text(), QStringLiteral("(测试成功)"));
  QTest::qWait(320);
  page->testButton()->press();
  test::drainEvents();
  EXPECT_EQ(tests, 2);

  int notified = 0;
  const auto listening = ProxyTool::shared().listen(page, [&] { ++notified; });
  page->okButton()->press();
  page->okButton()->press();
  EXPECT_EQ(notified, 1);
}

TEST_F(ProxyWindowTest, TheTestGoesThroughTheCandidateAndTheEngineKeepsItsRoute) {
  startNetwork();
  // The engine's own route: on, through the simulator's proxy.
  ProxyTool::shared().onDataShared(Json{{"isOn", true}, {"ProxySettingsModel", viaProxy().toJson()}});
  const QString api = apiTarget();

  fillOn(QString::number(connectProxy->port()));
  ASSERT_TRUE(run(vm->testSettingsConnectable(page)));
  EXPECT_EQ(vm->store().testStatus.value(), ProxyTestStatus::success);
  EXPECT_EQ(page->testStatusLabel()->text(), QStringLiteral("(测试成功)"));
  EXPECT_EQ(page->testStatusLabel()->palette().color(QPalette::WindowText).rgba(), 0xFF69C276u);
  EXPECT_EQ(connectProxy->tunnels(api), 1);
  EXPECT_EQ(sim->hits(QStringLiteral("/route/test")), 1);

  connectProxy->setRefusing(true);
  EXPECT_FALSE(run(vm->testSettingsConnectable(page)));
  EXPECT_EQ(page->testStatusLabel()->text(), QStringLiteral("(测试失败)"));
  EXPECT_EQ(page->testStatusLabel()->palette().color(QPalette::WindowText).rgba(), 0xFFEF6666u);
  EXPECT_EQ(connectProxy->refusals(), 1);

  // A normal request of the engine still takes the configured proxy.
  connectProxy->setRefusing(false);
  const auto answer = send();
  ASSERT_TRUE(answer) << answer.error().message.toStdString();
  EXPECT_EQ(connectProxy->tunnels(api), 2);

  // A candidate that routes nowhere fails without a request.
  vm->store().type = ProxyType::none;
  vm->store().address = QString();
  EXPECT_FALSE(run(vm->testSettingsConnectable(page)));
  EXPECT_EQ(toast(), kTypeToast);
}

TEST_F(ProxyWindowTest, AStateSharedByAnotherWindowReplacesWhatIsBeingTyped) {
  page->radioGroup()->choose(0);
  type(ProxyInputType::address, QStringLiteral("typed"));
  vm->store().testStatus = ProxyTestStatus::failure;
  ProxySettingsModel shared;
  shared.type = ProxyType::http;
  shared.address = QStringLiteral("10.1.1.1");
  shared.port = QStringLiteral("3128");
  ProxyTool::shared().applySharedData(Json{{"isOn", true}, {"ProxySettingsModel", shared.toJson()}});
  EXPECT_EQ(shown(ProxyInputType::address), QStringLiteral("10.1.1.1"));
  EXPECT_EQ(shown(ProxyInputType::port), QStringLiteral("3128"));
  EXPECT_EQ(vm->store().record(), shared);
  EXPECT_EQ(vm->store().testStatus.value(), ProxyTestStatus::none);
  EXPECT_TRUE(page->testStatusLabel()->text().isEmpty());
}

TEST(ProxySettingWindowTest, TheKindIsFixedAt400By424AndRegistered) {
  const window::WindowOptions options = ProxySettingWindow::windowOptions();
  EXPECT_EQ(options.size, QSize(400, 424));
  EXPECT_EQ(options.minimumSize, QSize(400, 424));
  EXPECT_EQ(options.maximumSize, QSize(400, 424));
  EXPECT_EQ(options.fullScreenable, false);
  EXPECT_TRUE(options.center);
  ProxySettingWindow::registerWindow();
  EXPECT_TRUE(window::WindowManager::instance().isRegistered(QStringLiteral("proxy_setting")));
  const auto info = proxySettingWindowInfoCreator(Json{{"type", "proxy_setting"}, {"ignored", 1}});
  EXPECT_EQ(info->type(), QStringLiteral("proxy_setting"));
  EXPECT_EQ(info->title(nullptr), QStringLiteral("代理设置"));
  EXPECT_TRUE(info->methodGroups().contains(QStringLiteral("ChangeNotifierShared")));
}

TEST(ProxySettingWindowTest, TestStatusTextsAndColours) {
  const l10n::L10n texts;
  const theme::CustomColor& palette = *theme::darkColor();
  EXPECT_EQ(ProxyTestStatusExtension::stringValue(ProxyTestStatus::none, texts), QString());
  EXPECT_EQ(ProxyTestStatusExtension::stringValue(ProxyTestStatus::testing, texts), QStringLiteral("(测试中)"));
  EXPECT_EQ(ProxyTestStatusExtension::colorValue(ProxyTestStatus::testing, palette), palette.primaryText);
  EXPECT_EQ(ProxyTestStatusExtension::colorValue(ProxyTestStatus::success, palette).rgba(), 0xFF69C276u);
  EXPECT_EQ(ProxyTestStatusExtension::colorValue(ProxyTestStatus::failure, palette).rgba(), 0xFFEF6666u);
  EXPECT_TRUE(ProxySettingViewModel::validatePortFormatter(QStringLiteral("0")));
  EXPECT_FALSE(ProxySettingViewModel::validatePortFormatter(QStringLiteral("-1")));
  EXPECT_FALSE(ProxySettingViewModel::validatePortFormatter(QStringLiteral("+80")));
}

}  // namespace
