// The agreement window in a real browser (QtWebEngine, offscreen): its size
// and title, the built-in terms, remote terms whose scripts never run and
// whose links go to the link rules while the page stays, and one window
// however often it is asked for.
#include "app/root/web/html_window_binding.h"
#include "app/module/utils/base/policy.h"
#include "app/providers/l10n/l10n.h"
#include "app_theme/themes.h"
#include "async/blocking_wait.h"
#include "launcher/plugins/webview_cef_plugin.h"
#include "plugin_host/default_messenger.h"
#include "plugin_host/engine_messenger.h"
#include "plugin_host/host_messenger.h"
#include "plugin_host/plugin_registry.h"
#include "support/web_page_test.h"
#include "webview/cef_web_view_controller.h"

#include <QApplication>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace qorvi {
namespace {

const bool kSchemes = test::prepareWebPages();

bool waitUntil(const std::function<bool()>& done, int ms = 30000) { return test::waitForPage(done, ms); }

// Scripts in every form remote HTML may carry; each would mark the body.
constexpr char kHostileTerms[] = R"HTML(<p id="t">remote terms</p>
<script>document.body.setAttribute('data-ran', 'script')</script>
<img src="qorvi-missing:x" onerror="document.body.setAttribute('data-ran', 'onerror')">
<svg onload="document.body.setAttribute('data-ran', 'svg')"></svg>
<script>pc_bridge.sendMessage('probe', '1', '[]')</script>
<a id="web" href="https://example.com/terms?x=1">web</a>
<a id="file" href="file:///etc/passwd">file</a>
<a id="blank" href="https://example.com/new" target="_blank">new</a>)HTML";

class HtmlWindowPageTest : public ::testing::Test {
protected:
  void SetUp() override {
    launcher::WebviewCefPlugin::registerWithRegistrar(registry.registrarForPlugin(QStringLiteral("WebviewCefPlugin")));
    host::setDefaultMessenger(&app);
    webview::webViewRootContext() = &root;
    webview::FunctionRegisterCenter::registerHandler(
        QStringLiteral("probe"), [this](QWidget*, std::shared_ptr<webview::CefWebViewController>, Json) -> QCoro::Task<Json> {
          ++bridgeCalls;
          co_return Json::object();
        });
    windows = std::make_shared<DesktopHtmlWindowHost>([this](QUrl url) { links << url; });
    module::HtmlWindowHost::install(windows);
  }
  void TearDown() override {
    module::Policy::setTermsSource({});
    module::HtmlWindowHost::install(nullptr);
    async::blockingWait(webview::closeAllWebViewWindows());
    QTest::qWait(200);
    webview::FunctionRegisterCenter::resetForTest();
    webview::webViewRootContext() = nullptr;
    webview::resetWebViewEngineForTest();
    host::setDefaultMessenger(nullptr);
  }

  [[nodiscard]] QString title() const { return l10n::L10n::of(&root).login_userLoginPolicyShort(); }

  // The shown windows with the agreement's title.
  [[nodiscard]] QList<QWidget*> shown() const {
    QList<QWidget*> found;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->isVisible() && w->windowTitle() == title() && w->findChild<QWebEngineView*>()) found << w;
    }
    return found;
  }

  // Runs in the application's own script world, which page settings leave on.
  QString evaluate(QWebEnginePage* page, const QString& code) {
    std::optional<QString> answer;
    page->runJavaScript(code, QWebEngineScript::ApplicationWorld,
                        [&answer](const QVariant& v) { answer = v.toString(); });
    EXPECT_TRUE(waitUntil([&] { return answer.has_value(); }));
    return answer.value_or(QString());
  }

  // Waits for the page to show text containing `text`.
  QWebEnginePage* pageShowing(const QString& text) {
    if (!waitUntil([this] { return shown().size() == 1; })) return nullptr;
    QWebEnginePage* page = shown().front()->findChild<QWebEngineView*>()->page();
    const bool ok = waitUntil([&] {
      return evaluate(page, QStringLiteral("document.body ? document.body.innerText : ''")).contains(text);
    });
    return ok ? page : nullptr;
  }

  QWidget root;
  host::HostMessenger hostSide{&root};
  host::PluginRegistry registry{hostSide.pluginSide(), &root};
  host::EngineMessenger app{hostSide.abi()};
  std::shared_ptr<DesktopHtmlWindowHost> windows;
  QList<QUrl> links;
  int bridgeCalls = 0;
};

TEST_F(HtmlWindowPageTest, TheBuiltInTermsOpenOnceAt375By700WithTheirTitle) {
  ASSERT_FALSE(title().isEmpty());
  module::Policy::setTermsSource([] { return std::optional<QString>(); });
  module::Policy::directToUserPolicy(&root, theme::PcLightTheme::palette());
  QWebEnginePage* page = pageShowing(QStringLiteral("歡迎使用本應用程式"));
  ASSERT_NE(page, nullptr);
  QWidget* window = shown().front();
  EXPECT_EQ(window->size(), QSize(375, 700));
  EXPECT_EQ(window->windowTitle(), title()) << "the page's own title never replaces it";
  // The fade-in runs without scripts: the body ends opaque.
  EXPECT_TRUE(waitUntil([&] {
    return evaluate(page, QStringLiteral("getComputedStyle(document.body).opacity")) == QLatin1String("1");
  })) << evaluate(page, QStringLiteral("getComputedStyle(document.body).opacity")).toStdString();

  // Asked again (also after the user minimised it): the same window comes back.
  window->showMinimized();
  module::Policy::directToUserPolicy(&root, theme::PcLightTheme::palette());
  module::Policy::directToUserPolicy(&root, theme::PcDarkTheme::palette());
  EXPECT_TRUE(waitUntil([&] { return !window->isMinimized(); }));
  QTest::qWait(300);
  EXPECT_EQ(shown().size(), 1);
  EXPECT_EQ(webview::registeredWebViewControllers().size(), 1);

  // Closed by the user, it opens anew.
  window->close();
  ASSERT_TRUE(waitUntil([] { return webview::registeredWebViewControllers().isEmpty(); }));
  EXPECT_EQ(windows->window(title()), nullptr);
  module::Policy::directToUserPolicy(&root, theme::PcLightTheme::palette());
  EXPECT_NE(pageShowing(QStringLiteral("歡迎使用本應用程式")), nullptr);
}

TEST_F(HtmlWindowPageTest, RemoteTermsRunNoScriptAndTheirLinksGoToTheLinkRules) {
  module::Policy::setTermsSource([] { return std::optional<QString>(QString::fromUtf8(kHostileTerms)); });
  module::Policy::directToUserPolicy(&root, theme::PcDarkTheme::palette());
  QWebEnginePage* page = pageShowing(QStringLiteral("remote terms"));
  ASSERT_NE(page, nullptr);
  const QUrl document = page->url();
  QTest::qWait(500);
  EXPECT_EQ(evaluate(page, QStringLiteral("String(document.body.getAttribute('data-ran'))")), QStringLiteral("null"));
  EXPECT_EQ(evaluate(page, QStringLiteral("typeof qt")), QStringLiteral("undefined")) << "no bridge channel";
  EXPECT_EQ(bridgeCalls, 0);

  // A web link goes to the link rules, as it is; the page stays.
  evaluate(page, QStringLiteral("document.getElementById('web').click(); 'ok'"));
  ASSERT_TRUE(waitUntil([&] { return !links.isEmpty(); }));
  EXPECT_EQ(links.front(), QUrl(QStringLiteral("https://example.com/terms?x=1")));
  // A new-window link too, and a file link only reaches the rules (which drop it).
  evaluate(page, QStringLiteral("document.getElementById('blank').click(); 'ok'"));
  evaluate(page, QStringLiteral("document.getElementById('file').click(); 'ok'"));
  QTest::qWait(1000);
  EXPECT_TRUE(links.contains(QUrl(QStringLiteral("https://example.com/new")))) << links.size();
  EXPECT_EQ(page->url(), document);
  EXPECT_TRUE(evaluate(page, QStringLiteral("document.body.innerText")).contains(QStringLiteral("remote terms")));
  EXPECT_EQ(shown().size(), 1);
  EXPECT_EQ(bridgeCalls, 0);
}

TEST(HtmlWindowLinks, OnlyWebAddressesWithAHostLeaveTheApplication) {
  const struct {
    const char* url;
    bool opens;
  } cases[] = {
      {"https://example.com/a?b=1", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM/", true},
      {"https://user:pw@example.com/", false},
      {"https:///nohost", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:a@b.c", false},
      {"qorvi-inject://browser-1/", false},
      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DesktopHtmlWindowHost::isOpenableLink(QUrl(QString::fromLatin1(c.url))), c.opens) << c.url;
  }
}

}  // namespace
}  // namespace qorvi
