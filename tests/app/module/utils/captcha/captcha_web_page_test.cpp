// The slider captcha in a real browser with the simulator's stand-in provider
// script: the page built by the terminal loads the script over TLS, reports
// its start through the bridge, and a solved slider's proof sends the SMS.
#include "../home_window_fixture.h"
#include "../../../widgets/dialog/dialog_fixture.h"
#include "app/config/settings.h"
#include "app/module/utils/captcha/captcha_utility.h"
#include "app/module/utils/captcha/captcha_web_view.h"
#include "app/module/utils/sms/sms_steps.h"
#include "app/core/storage/app_storage.h"
#include "app/providers/dynamic_config/config_new/captcha_switch_manager.h"
#include "app/widgets/loading/loading_controller.h"
#include "async/blocking_wait.h"
#include "launcher/plugins/webview_cef_plugin.h"
#include "plugin_host/default_messenger.h"
#include "plugin_host/engine_messenger.h"
#include "plugin_host/host_messenger.h"
#include "plugin_host/plugin_registry.h"
#include "simulator/captcha_book.h"
#include "simulator/sms_book.h"
#include "support/web_page_test.h"
#include "webview/cef_web_view_controller.h"

#include <QTemporaryDir>

namespace qorvi::module {
namespace {

using qorvi::test::start;

const bool kSchemes = qorvi::test::prepareWebPages();

bool waitPage(const std::function<bool()>& done, int ms = 30000) { return qorvi::test::waitForPage(done, ms); }

class CaptchaWebPageTest : public test::HomeWindowFixture {
protected:
  void SetUp() override {
    HomeWindowFixture::SetUp();
    host = std::make_unique<qorvi::host::HostMessenger>(&window);
    registry = std::make_unique<qorvi::host::PluginRegistry>(host->pluginSide(), &window);
    app = std::make_unique<qorvi::host::EngineMessenger>(host->abi());
    launcher::WebviewCefPlugin::registerWithRegistrar(registry->registrarForPlugin(QStringLiteral("WebviewCefPlugin")));
    qorvi::host::setDefaultMessenger(app.get());
    webview::webViewRootContext() = &window;
    // Only the deployment's CA: the simulator's.
    webview::sendWebViewChannelMessage(
        QStringLiteral("setTrustedCertificates"),
        Json::array({QString::fromLatin1(sim->caCertificate().toPem()).toStdString()}));
    providers::CaptchaSwitchManager::shared().onDataShared(Json{{"data", true}});
  }
  void TearDown() override {
    providers::CaptchaSwitchManager::shared().onDataShared(Json{{"data", false}});
    ui::LoadingController::instance().dismiss();
    // The browsers go while their engine still answers; then the engine.
    delete nav;
    QTest::qWait(200);
    webview::webViewRootContext() = nullptr;
    webview::resetWebViewEngineForTest();
    qorvi::host::setDefaultMessenger(nullptr);
    app.reset();
    registry.reset();
    host.reset();
    HomeWindowFixture::TearDown();
  }

  [[nodiscard]] CaptchaWebView* shownSlider() {
    CaptchaWebView* view = nullptr;
    const bool ok = waitPage([&] {
      view = window.findChild<CaptchaWebView*>();
      return view != nullptr && view->shown();
    });
    return ok ? view : nullptr;
  }
  void run(CaptchaWebView* view, const char* script) {
    async::blockingWait(view->controller()->executeJavaScript(QString::fromLatin1(script)));
  }

  std::unique_ptr<qorvi::host::HostMessenger> host;
  std::unique_ptr<qorvi::host::PluginRegistry> registry;
  std::unique_ptr<qorvi::host::EngineMessenger> app;
};

TEST_F(CaptchaWebPageTest, ASolvedSliderSendsTheSmsWithItsProofAndOurScene) {
  sim->route(QStringLiteral("/user/hasRegistered/v1"),
             [](const sim::RecordedRequest&) { return sim::HttpReply::success({{"hasRegistered", "1"}}); });
  const auto outcome = start(showUserCaptchaDialog(home, QStringLiteral("13800138000")));
  CaptchaWebView* view = shownSlider();
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(ui::LoadingController::instance().isShow());
  run(view, "window.simCaptcha.solve()");
  ASSERT_TRUE(waitPage([&] { return outcome->done; }));
  ASSERT_TRUE(outcome->value && outcome->value->has_value());
  const auto sends = sim->requests(QString::fromLatin1(sim::kSendSmsV3Path));
  ASSERT_EQ(sends.size(), 1);
  const Json body = *sends.front().json();
  EXPECT_EQ(body.value("sceneId", ""), config::Settings::aliCaptchaSceneId().toStdString());
  ASSERT_EQ(sim->captchas().issuedProofs().size(), 1);
  EXPECT_EQ(body.value("captchaVerifyParam", ""), sim->captchas().issuedProofs().front().toStdString());
  EXPECT_EQ((*outcome->value)->smsCaptchaId, sim->sms().outbox().back().smsCaptchaId);
}

TEST_F(CaptchaWebPageTest, TheProvidersModesCloseFailOrStartTwice) {
  int calls = 0;
  const CaptchaVerify verify = [&calls](CaptchaValues) -> QCoro::Task<bool> {
    ++calls;
    co_return true;
  };
  // Started twice: still one slider, and it passes once.
  sim->captchas().setProviderMode(sim::CaptchaBook::ProviderMode::doubleInit);
  auto twice = start(CaptchaUtility::showCaptcha(home, verify));
  CaptchaWebView* view = shownSlider();
  ASSERT_NE(view, nullptr);
  run(view, "window.simCaptcha.solve(); window.simCaptcha.solve();");
  ASSERT_TRUE(waitPage([&] { return twice->done; }));
  EXPECT_EQ(twice->value, std::optional<std::optional<bool>>(true));
  EXPECT_EQ(calls, 1);

  // Closed by the provider's close mark.
  sim->captchas().setProviderMode(sim::CaptchaBook::ProviderMode::close);
  auto closed = start(CaptchaUtility::showCaptcha(home, verify));
  ASSERT_TRUE(waitPage([&] { return closed->done; }));
  EXPECT_EQ(closed->value, std::optional<std::optional<bool>>(false));

  // The provider fails to start.
  sim->captchas().setProviderMode(sim::CaptchaBook::ProviderMode::initFail);
  auto failed = start(CaptchaUtility::showCaptcha(home, verify));
  ASSERT_TRUE(waitPage([&] { return failed->done; }));
  EXPECT_EQ(failed->value, std::optional<std::optional<bool>>(false));
  EXPECT_TRUE(statuses.contains(QStringLiteral("系统异常，请重试。")));
  EXPECT_EQ(calls, 1);
}

TEST_F(CaptchaWebPageTest, AHostileRegionRunsNoScriptAndThePageCannotBeNavigatedAway) {
  sim->captchas().setRegion(
      QStringLiteral("</script><script>pc_bridge.sendMessage('captchaClosed', 99, '[]');</script>"));
  auto outcome = start(CaptchaUtility::showCaptcha(home, [](CaptchaValues) -> QCoro::Task<bool> { co_return true; }));
  CaptchaWebView* view = shownSlider();
  ASSERT_NE(view, nullptr);
  QTest::qWait(500);
  EXPECT_FALSE(outcome->done);
  // Away from the injected document: refused, the slider still answers.
  const QString away = sim->baseUrl(sim::Service::web).toString() + QStringLiteral("/static/captcha/provider.js");
  async::blockingWait(view->controller()->executeJavaScript(QStringLiteral("location.href = '%1';").arg(away)));
  QTest::qWait(800);
  run(view, "window.simCaptcha.close()");
  ASSERT_TRUE(waitPage([&] { return outcome->done; }));
  EXPECT_EQ(outcome->value, std::optional<std::optional<bool>>(false));
}

TEST_F(CaptchaWebPageTest, AnyOtherHandlerNameAnswersNotImplemented) {
  auto outcome = start(CaptchaUtility::showCaptcha(home, [](CaptchaValues) -> QCoro::Task<bool> { co_return true; }));
  CaptchaWebView* view = shownSlider();
  ASSERT_NE(view, nullptr);
  // The page closes the captcha only once it has read that answer.
  run(view, R"JS(
    pc_bridge.registerCallback(500, function (a) {
      if (JSON.stringify(a).indexOf('Not Implemented') >= 0) pc_bridge.sendMessage('captchaClosed', 501, '[]');
    });
    pc_bridge.sendMessage('openToken', 500, '[]');
  )JS");
  ASSERT_TRUE(waitPage([&] { return outcome->done; }));
  EXPECT_EQ(outcome->value, std::optional<std::optional<bool>>(false));
}

}  // namespace
}  // namespace qorvi::module
