// The pages on the in-app web view: the web toast and its handlers, the
// document and plain HTML pages, the in-app web page with its routes, error
// page and handlers. The component shows its notice on this system, so the
// handlers and load events are driven directly.
#include "app/root/routes/module_list.h"
#include "app/config/settings.h"
#include "app/core/cache/global_cache.h"
#include "app/core/controller/app_controller.h"
#include "app/core/storage/app_storage.h"
#include "app/module/_main/config/routes.h"
#include "app/module/ipo/config/routes.h"
#include "app/module/utils/base/jump_to_target.h"
#include "app/module/utils/webview/bridge/webview_handler.h"
#include "app/module/utils/webview/in_app/doc_detail_web_view.h"
#include "app/module/utils/base/html_page.h"
#include "app/module/utils/webview/in_app/html_page_bar.h"
#include "app/module/utils/webview/in_app/stealth_web_view.h"
#include "app/module/utils/webview/in_app/toast_web_view.h"
#include "app/module/utils/webview/in_app/web_page_error.h"
#include "app/module/utils/webview/in_app/web_view_page.h"
#include "app/module/utils/webview/in_app/web_view_page_handlers.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/user_manager.h"
#include "app/widgets/button/general_icon_button.h"
#include "app/widgets/loading/loading_controller.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "async/blocking_wait.h"
#include "error_guard/error_guard.h"
#include "navigator/navigator.h"
#include "state/provider_scope.h"
#include "support/test_support.h"
#include "webview/bridge_answer.h"
#include "webview/web_view_domain_white_list_manager.h"

#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::webview {
namespace {

using providers::UserManager;

Json parse(const char* text) { return Json::parse(text); }

// The log lines written while it lives.
struct LogLines {
  QStringList lines;
  LogLines() {
    app_core::QORVLog::logger().setFilter([](app_core::LogLevel) { return true; });
    app_core::QORVLog::logger().setOutput([this](app_core::LogLevel, const QString& line) { lines << line; });
  }
  ~LogLines() { app_core::QORVLog::logger().reset(); }
  [[nodiscard]] bool contains(const QString& text) const {
    return std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.contains(text); });
  }
};

// The user sign-in of the user-account table: signs in at once.
class SignIn final : public controller::Module {
public:
  explicit SignIn(int& shown) {
    defineFunction(QStringLiteral("/user_login"), [&shown](QVariantMap) -> QCoro::Task<QVariant> {
      ++shown;
      UserManager::shared().updateSession(QStringLiteral("session"), {}, {});
      co_return true;
    });
  }
};

// A window with the real "/main2" and "/ipo" tables on its navigator.
struct PagesInAppPages : ::testing::Test {
  int signInShown = 0;
  navigator::NavigatorKey key;
  std::shared_ptr<controller::Modules> modules = std::make_shared<controller::Modules>();
  std::shared_ptr<module::main2::RouterList> main2;
  std::unique_ptr<navigator::Navigator> navigator;

  PagesInAppPages() {
    UserManager::shared().cleanSession();
    main2 = modules->define(QStringLiteral("/main2"), std::make_shared<module::main2::RouterList>());
    modules->define(QStringLiteral("/ipo"), std::make_shared<module::ipo::RouterList>());
    modules->define(QStringLiteral("/userAccount"), std::make_shared<SignIn>(signInShown));
    controller::AppController& app = controller::AppController::init({}, {}, main2->webView, modules, key);
    navigator = std::make_unique<navigator::Navigator>(&key);
    navigator->resize(800, 600);
    navigator->setRouteFactory(app.generator());
    (void)navigator->push(navigator::Route::page({QStringLiteral("home"), {}},
                                                 [](QWidget* parent, const navigator::RouteSettings&) {
                                                   return new QWidget(parent);
                                                 }));
    navigator->show();
  }
  ~PagesInAppPages() override {
    navigator.reset();
    controller::AppController::resetInstance();
    UserManager::shared().cleanSession();
    resetWebViewPageNavigation();
    JsHandlers::resetForTest();
  }

  template <class W>
  W* pushed(const QString& path, controller::RouteArguments arguments = {}) {
    (void)controller::AppController::instance()->push(path, std::move(arguments));
    test::drainEvents();
    return qobject_cast<W*>(navigator->topRoute()->widget());
  }
  [[nodiscard]] QWidget* top() const { return navigator->topRoute()->widget(); }
};

TEST(HtmlPage, ThemeColoursAreWholeChannelsAndATwoDecimalOpacity) {
  const std::vector<std::pair<QColor, QString>> cases{
      {QColor(255, 255, 255), "rgb(255,255,255,1.00)"},
      {QColor(0x18, 0x18, 0x18), "rgb(24,24,24,1.00)"},
      {QColor::fromRgba(0xD8FFFFFF), "rgb(255,255,255,0.85)"},
      {QColor(0, 0, 0, 0), "rgb(0,0,0,0.00)"},
  };
  for (const auto& [color, text] : cases) EXPECT_EQ(toRGBAString(color), text) << text.toStdString();
}

TEST(HtmlPage, WrapperHoldsTheContentInMainAndFadesTheBodyIn) {
  const QString html = htmlPageWrapper(QStringLiteral("<p>正文</p>"));
  EXPECT_TRUE(html.startsWith("<!DOCTYPE html>"));
  EXPECT_TRUE(html.contains("charset=\"UTF-8\""));
  EXPECT_TRUE(html.contains("content=\"IE=edge\""));
  EXPECT_TRUE(html.contains("black-translucent"));
  EXPECT_TRUE(html.contains(
      "width=device-width, initial-scale=1.0, maximum-scale=1, shrink-to-fit=no, user-scalable=no"));
  EXPECT_TRUE(html.contains("PingFangSC-Regular, PingFang SC, SourceHanSansCN-Regular, SourceHanSansCN, Arial, "
                            "Helvetica, sans-serif"));
  EXPECT_TRUE(html.contains("<main>\n<p>正文</p>\n</main>"));
  EXPECT_TRUE(html.contains("opacity: 0;"));
  EXPECT_TRUE(html.contains("document.body.style.opacity = 1"));
}

TEST(HtmlPage, DocumentStyleUsesTheGivenColours) {
  const QString html = injectDocumentHtml(QStringLiteral("<h1>T</h1>"),
                                          {QColor(200, 200, 200), QColor(255, 255, 255), QColor(17, 17, 17)});
  EXPECT_TRUE(html.startsWith("<div><h1>T</h1></div>\n<div style=\"height: 50px;\"></div>"));
  EXPECT_TRUE(html.contains("html, body { color: rgb(200,200,200,1.00); font-size: 16px; "
                            "background-color: rgb(17,17,17,1.00); }"));
  EXPECT_TRUE(html.contains("h1 { font-size: 18px; color: rgb(255,255,255,1.00); font-weight: bolder; "
                            "margin: 12px 0 6px 0; }"));
  EXPECT_TRUE(html.contains("h3, h4, h5 { font-size: 16px;"));
  EXPECT_TRUE(html.contains("p { margin: 4px 0 4px 0; }"));
}

TEST_F(PagesInAppPages, ToastOutsideTheGhostPagesIsLoggedAndNeverShown) {
  const QString general = config::Settings::generalWebUrl();
  for (const QString& url : {general, general + "/activity/ghost", QStringLiteral("https://evil.test/ghost"),
                             QStringLiteral("/ghost")}) {
    LogLines log;
    async::blockingWait(ToastWebView::createHtmlToast(top(), url));
    EXPECT_TRUE(log.contains(QStringLiteral("非法弹窗地址：") + url)) << url.toStdString();
    EXPECT_EQ(navigator->routes().size(), 1U);
  }
  LogLines log;
  async::blockingWait(ToastWebView::createHtmlToast(top(), QString()));
  EXPECT_FALSE(log.contains(QStringLiteral("非法弹窗地址")));
  EXPECT_EQ(navigator->routes().size(), 1U);
}

TEST_F(PagesInAppPages, GhostToastStaysDarkUntilHiddenAndClosesItsRoute) {
  const QString url = config::Settings::generalWebUrl() + "/ghost/activity?id=7";
  bool closed = false;
  async::spawn([&]() -> QCoro::Task<> {
    co_await ToastWebView::createHtmlToast(top(), url);
    closed = true;
  });
  test::drainEvents();
  auto* toast = qobject_cast<ToastWebView*>(top());
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->webUrl(), url);
  EXPECT_FALSE(navigator->topRoute()->isPage());
  EXPECT_EQ(toast->geometry(), navigator->rect());
  EXPECT_EQ(toast->maskColor(), QColor(0, 0, 0, 153));
  // The notice in place of the page, the close button 40 from the top and 10
  // from the right.
  EXPECT_FALSE(InAppWebView::isSupported());
  EXPECT_TRUE(toast->webView()->isVisible());
  EXPECT_EQ(toast->closeButton()->y(), 40);
  EXPECT_EQ(toast->width() - toast->closeButton()->geometry().right() - 1, 10);
  EXPECT_EQ(toast->closeButton()->size(), QSize(42, 42));

  // Nothing reported by the component: still dark after a while.
  QTest::qWait(250);
  EXPECT_EQ(toast->maskColor().alpha(), 153);
  EXPECT_EQ(async::blockingWait(toast->hideMask(Json::array())), parse(R"({"status":1,"message":"隐藏成功"})"));
  ASSERT_TRUE(test::waitUntil([&] { return toast->maskColor().alpha() == 0; }, 2000));

  EXPECT_EQ(async::blockingWait(toast->closeWebView(parse("[1]"))), parse(R"({"status":1,"message":"弹窗成功"})"));
  ASSERT_TRUE(test::waitUntil([&] { return closed; }, 2000));
  EXPECT_EQ(navigator->routes().size(), 1U);
}

TEST_F(PagesInAppPages, ToastCloseButtonClosesTheToast) {
  async::spawn(ToastWebView::createHtmlToast(top(), config::Settings::generalWebUrl() + "/ghost/a"));
  test::drainEvents();
  auto* toast = qobject_cast<ToastWebView*>(top());
  ASSERT_NE(toast, nullptr);
  QTest::mouseClick(toast->closeButton(), Qt::LeftButton, {}, QPoint(21, 21));
  ASSERT_TRUE(test::waitUntil([&] { return navigator->routes().size() == 1U; }, 2000));
}

TEST_F(PagesInAppPages, ToastOpenWebviewReplacesTheToastWithTheWebPage) {
  async::spawn(ToastWebView::createHtmlToast(top(), config::Settings::generalWebUrl() + "/ghost/a"));
  test::drainEvents();
  auto* toast = qobject_cast<ToastWebView*>(top());
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(async::blockingWait(toast->openWebview(parse(R"(["https://h5.test/a", "活动"])"))),
            parse(R"({"status":1,"message":"Success"})"));
  ASSERT_TRUE(test::waitUntil([&] { return navigator->topRoute()->name() == "main2/web_view"; }, 2000));
  EXPECT_EQ(navigator->routes().size(), 2U);
  const QVariantMap arguments = navigator->topRoute()->settings().arguments.map();
  EXPECT_EQ(arguments.value("webUrl"), "https://h5.test/a");
  EXPECT_EQ(arguments.value("webTitle"), "活动");
  EXPECT_EQ(arguments.value("showShare"), false);
  EXPECT_EQ(arguments.value("showExtent"), false);
  EXPECT_EQ(arguments.value("usePageTitle"), true);
}

TEST_F(PagesInAppPages, ToastOpenWebviewReadsShareFromTheMiddleObject) {
  async::spawn(ToastWebView::createHtmlToast(top(), config::Settings::generalWebUrl() + "/ghost/a"));
  test::drainEvents();
  auto* toast = qobject_cast<ToastWebView*>(top());
  ASSERT_NE(toast, nullptr);
  (void)async::blockingWait(toast->openWebview(parse(R"(["https://h5.test/a", {"showShare": "true"}, "T"])")));
  ASSERT_TRUE(test::waitUntil([&] { return navigator->topRoute()->name() == "main2/web_view"; }, 2000));
  EXPECT_EQ(navigator->topRoute()->settings().arguments.map().value("showShare"), true);
}

TEST_F(PagesInAppPages, FailedToastPageShowsItsErrorThenClosesItself) {
  async::spawn(ToastWebView::createHtmlToast(top(), config::Settings::generalWebUrl() + "/ghost/a"));
  test::drainEvents();
  auto* toast = qobject_cast<ToastWebView*>(top());
  ASSERT_NE(toast, nullptr);
  async::spawn(toast->onLoadError(-1004, QStringLiteral("refused")));
  ui::LoadingController& loading = ui::LoadingController::instance();
  ASSERT_TRUE(test::waitUntil([&] { return loading.isShow(); }, 2000));
  EXPECT_EQ(loading.content()->status, QStringLiteral("WebView Error with Code: -1004, refused"));
  EXPECT_EQ(navigator->routes().size(), 2U);
  ASSERT_TRUE(test::waitUntil([&] { return navigator->routes().size() == 1U; }, 4000));
}

TEST(ToastCache, PagesWriteOnlyActivityKeysAsTheirType) {
  QTemporaryDir dir;
  ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
  core::AppStorage::instance().setFolder(dir.path());
  cache::GlobalCache& cache = cache::GlobalCache::instance();
  ASSERT_TRUE(async::blockingWait(cache.init()).ok());
  ToastWebView toast(QStringLiteral("https://x.test/ghost"));
  const auto update = [&toast](const char* params) {
    EXPECT_TRUE(async::blockingWait(toast.updateGlobalCache(parse(params))).is_null());
    test::drainEvents(10);
  };
  update(R"([{"key": "activity_1", "value": "shown"}])");
  EXPECT_EQ(*cache.getString("activity_1"), "shown");
  update(R"([{"type": "bool", "key": "activity_2"}])");
  EXPECT_FALSE(*cache.getBool("activity_2"));
  update(R"([{"type": "bool", "key": "activity_2", "value": true}])");
  EXPECT_TRUE(*cache.getBool("activity_2"));
  update(R"([{"type": "int", "key": "activity_3", "value": 42}])");
  EXPECT_EQ(*cache.getInt("activity_3"), 42);
  // Refused: an empty key, a key of the application's own, an unknown type.
  update(R"([{"key": "", "value": "x"}])");
  update(R"([{"key": "custom_select_tab_id", "value": "forged"}])");
  EXPECT_EQ(*cache.getString("custom_select_tab_id"), "");
  update(R"([{"type": "list", "key": "activity_4", "value": "x"}])");
  EXPECT_EQ(*cache.getString("activity_4"), "");
}

TEST_F(PagesInAppPages, DocumentPageShowsTheLocaleDocumentEvenWhenTheFetchFails) {
  QStringList asked;
  DocDetailWebView::setDocuments({
      [&asked](QString id) -> QCoro::Task<void> {
        asked << "fetch " + id;
        throw std::runtime_error("offline");
        co_return;
      },
      [&asked](QString id, QString language, QString country) -> std::optional<DocumentText> {
        asked << QStringLiteral("doc %1 %2_%3").arg(id, language, country);
        if (id != "42") return std::nullopt;
        return DocumentText{QStringLiteral("开户须知"), QStringLiteral("<p>默认</p>")};
      },
  });
  l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhHK());
  auto* page = pushed<DocDetailWebView>("main2/doc_detail_webview", QVariantMap{{"documentConfigId", "42"}});
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(test::waitUntil([&] { return page->loadStatus() == module::finance::LoadStatus::success; }));
  EXPECT_EQ(asked, (QStringList{"fetch 42", "doc 42 zh_HK"}));
  EXPECT_EQ(page->docTitle(), "开户须知");
  EXPECT_EQ(page->bar()->title(), "开户须知");
  EXPECT_TRUE(page->docHtml().startsWith("<div><p>默认</p></div>"));
  EXPECT_EQ(page->webView()->settings().html, htmlPageWrapper(page->docHtml()));

  auto* empty = pushed<DocDetailWebView>("main2/doc_detail_webview", QVariantMap{{"documentConfigId", "none"}});
  ASSERT_NE(empty, nullptr);
  ASSERT_TRUE(test::waitUntil([&] { return empty->loadStatus() == module::finance::LoadStatus::success; }));
  EXPECT_EQ(empty->docTitle(), "");
  EXPECT_TRUE(empty->docHtml().startsWith("<div></div>"));
  // A configured document target opens the same page.
  (void)module::jumpToTargetContent(QStringLiteral("42"));
  test::drainEvents();
  auto* jumped = qobject_cast<DocDetailWebView*>(top());
  ASSERT_NE(jumped, nullptr);
  EXPECT_EQ(jumped->documentConfigId(), "42");
  l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
  DocDetailWebView::setDocuments({});
}

TEST_F(PagesInAppPages, DocumentPageInTheDarkThemeWritesLightTextOnTheDarkBackground) {
  theme::AppTheme::Options options;
  options.applyToApplication = false;
  theme::AppTheme dark(std::move(options));
  dark.setThemeType(theme::pcDarkTheme());
  state::ProviderScope::of(navigator.get()).provide(&dark);
  auto* page = pushed<DocDetailWebView>("main2/doc_detail_webview", QVariantMap{{"documentConfigId", "1"}});
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(test::waitUntil([&] { return page->loadStatus() == module::finance::LoadStatus::success; }));
  const theme::CustomColor& color = dark.color();
  EXPECT_LT(color.background.lightness(), color.secondaryText.lightness());
  const QString rootStyle = QStringLiteral("html, body { color: %1; font-size: 16px; background-color: %2; }")
                                .arg(toRGBAString(color.secondaryText), toRGBAString(color.background));
  EXPECT_TRUE(page->docHtml().contains(rootStyle));
  navigator.reset();
}

TEST_F(PagesInAppPages, PlainHtmlPageShowsItsTitleOverTheWrappedHtml) {
  auto* page = pushed<StealthWebView>("main2/stealth_webView",
                                      QVariantMap{{"webTitle", "说明"}, {"injectHtml", "<b>x</b>"}});
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->bar()->title(), "说明");
  EXPECT_EQ(page->bar()->height(), 44);
  EXPECT_EQ(page->webView()->settings().html, htmlPageWrapper("<b>x</b>"));
  QTest::mouseClick(page->bar()->backButton(), Qt::LeftButton);
  ASSERT_TRUE(test::waitUntil([&] { return navigator->routes().size() == 1U; }, 2000));

  (void)controller::AppController::instance()->push("main2/stealth_webView", QVariantMap{{"webTitle", "说明"}});
  test::drainEvents();
  EXPECT_TRUE(navigator->topRoute()->failedToBuild());
}

struct WebPageRow {
  const char* path;
  QVariantMap arguments;
  QString title;  // null: the route fails
  QString url;
  bool share, more, strip;
};

TEST_F(PagesInAppPages, WebPageRoutesSetTitleAddressAndSwitches) {
  const std::vector<WebPageRow> rows{
      {"ipo/ipoBanner", {{"webTitle", "新股"}, {"webUrl", "https://h5.test/b"}}, "新股", "https://h5.test/b", false,
       false, false},
      {"ipo/ipoBanner", {{"webUrl", "https://h5.test/b"}}, QString(), {}, false, false, false},
      {"main2/excelViewer", {{"title", "表"}}, "表", "", true, true, false},
      {"main2/excelViewer", {{"url", "https://h5.test/x.xlsx"}}, QString(), {}, false, false, false},
      {"main2/online-service", {}, "宏证香港智能客服", config::Settings::onlineCustomerUrl(), false, false, false},
      {"main2/crpq_web_view", {{"webUrl", "https://h5.test/crpq"}}, "", "https://h5.test/crpq", true, true, true},
      {"main2/fundio_web_view", {{"webUrl", "https://h5.test/io"}}, "", "https://h5.test/io", true, true, true},
      {"main2/fundio_web_view", {}, QString(), {}, false, false, false},
  };
  for (const WebPageRow& row : rows) {
    SCOPED_TRACE(row.path);
    auto* page = pushed<WebViewPage>(row.path, row.arguments);
    if (row.title.isNull()) {
      EXPECT_TRUE(navigator->topRoute()->failedToBuild());
      navigator->pop();
      continue;
    }
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->title(), row.title);
    EXPECT_EQ(page->url(), row.url);
    // An empty title hides the bar and with it the share and more buttons.
    EXPECT_EQ(page->titleBar() != nullptr, !row.title.isEmpty());
    EXPECT_EQ(page->shareButton() != nullptr, row.share && !row.title.isEmpty());
    EXPECT_EQ(page->moreButton() != nullptr, row.more && !row.title.isEmpty());
    EXPECT_EQ(page->closeStrip() != nullptr, row.strip);
    EXPECT_EQ(page->webView()->y(), row.strip ? 32 : 0);
    EXPECT_EQ(page->webView()->settings().applicationNameForUserAgent, "VIZOZE_APP/version 1.0.0 61");
    EXPECT_DOUBLE_EQ(page->webViewOpacity(), 0.05);
    EXPECT_TRUE(page->progressIndicator()->isVisible());
    navigator->pop();
    test::drainEvents();
  }
}

TEST_F(PagesInAppPages, ShareButtonOpensTheShareDialogAndScriptsMarkThePage) {
  auto* page = pushed<WebViewPage>("main2/excelViewer", QVariantMap{{"title", "表"}, {"url", "https://h5.test/x"}});
  ASSERT_NE(page, nullptr);
  QTest::mouseClick(page->titleBar(), Qt::LeftButton, {}, page->shareButton()->geometry().center());
  test::drainEvents();
  EXPECT_EQ(navigator->routes().size(), 3U);
  EXPECT_FALSE(navigator->topRoute()->isPage());

  const QList<InAppUserScript> scripts = page->webView()->settings().userScripts;
  ASSERT_EQ(scripts.size(), 2);
  EXPECT_TRUE(scripts[0].atDocumentStart);
  for (const char* part : {"data-env", "VIZOZE_APP", "data-init", "data-theme", "\"lang\""}) {
    EXPECT_TRUE(scripts[0].source.contains(QString::fromLatin1(part))) << part;
  }
  EXPECT_TRUE(scripts[1].source.isEmpty());
  EXPECT_TRUE(page->webView()->settings().javaScriptCanOpenWindowsAutomatically);
}

TEST_F(PagesInAppPages, CloseStripLeavesThePageWithTrue) {
  QVariant result;
  bool done = false;
  async::spawn([&]() -> QCoro::Task<> {
    QVariantMap arguments;
    arguments.insert(QStringLiteral("webUrl"), QStringLiteral("https://h5.test/c"));
    result = co_await controller::AppController::instance()->push(QStringLiteral("main2/crpq_web_view"),
                                                                   std::move(arguments));
    done = true;
  });
  test::drainEvents();
  auto* page = qobject_cast<WebViewPage*>(top());
  ASSERT_NE(page, nullptr);
  QTest::mouseClick(page->closeStrip(), Qt::LeftButton, {}, QPoint(30, 16));
  ASSERT_TRUE(test::waitUntil([&] { return done; }, 2000));
  EXPECT_EQ(result, QVariant(true));
}

TEST_F(PagesInAppPages, LoadErrorShowsTheErrorPageAndRenamesTheBar) {
  auto* page = pushed<WebViewPage>("main2/excelViewer", QVariantMap{{"title", "表"}, {"url", "https://h5.test/x"}});
  ASSERT_NE(page, nullptr);
  page->onProgressChanged(40);
  EXPECT_DOUBLE_EQ(page->progress(), 0.4);
  page->onLoadError(-1009, QString());
  EXPECT_EQ(page->title(), "页面加载异常");
  EXPECT_DOUBLE_EQ(page->progress(), 1.0);
  EXPECT_FALSE(page->progressIndicator()->isVisible());
  ASSERT_NE(page->errorView(), nullptr);
  EXPECT_TRUE(page->errorView()->isVisible());
  EXPECT_FALSE(page->webView()->isVisible());
  EXPECT_EQ(page->errorView()->codeLine(), "错误码：-1009");
  EXPECT_EQ(page->errorView()->messageLine(), "");

  page->onLoadStop();
  ASSERT_TRUE(test::waitUntil([&] { return page->webViewOpacity() == 1.0; }, 2000));
}

TEST(WebPageErrorLines, CodeAndMessageByCode) {
  struct Row {
    const char* code;
    const char* message;
    const char* codeLine;
    const char* messageLine;
  };
  const std::vector<Row> rows{
      {"-1009", "", "错误码：-1009", ""},
      {"-1009", "offline", "错误码：-1009", "网络链接异常，请检查网络"},
      {"-1003", "dns", "错误码：-1003", "无法链接到服务器，请稍后重试"},
      {"-1004", "refused", "错误码：-1004", "无法链接到服务器，请稍后重试"},
      {"500", "boom", "错误码：500", "boom"},
      {"", "", "", ""},
  };
  for (const Row& row : rows) {
    WebPageError error(row.code, row.message);
    EXPECT_EQ(error.codeLine(), row.codeLine) << row.code;
    EXPECT_EQ(error.messageLine(), row.messageLine) << row.code;
  }
}

TEST(WebPageErrorLines, CloseButtonPopsTheRoute) {
  navigator::Navigator nav;
  nav.resize(400, 600);
  (void)nav.push(navigator::Route::page({"home", {}}, [](QWidget* p, const navigator::RouteSettings&) {
    return new QWidget(p);
  }));
  (void)nav.push(navigator::Route::page({"error", {}}, [](QWidget* p, const navigator::RouteSettings&) {
    return new WebPageError("-1", "x", p);
  }));
  test::drainEvents();
  auto* error = qobject_cast<WebPageError*>(nav.topRoute()->widget());
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->closeButtonRect().size(), QSize(120, 36));
  QTest::mouseClick(error, Qt::LeftButton, {}, error->closeButtonRect().center());
  ASSERT_TRUE(test::waitUntil([&] { return nav.routes().size() == 1U; }, 2000));
}

TEST(InAppRender, ToastMaskDimsWhatLiesBelowBySixtyPercent) {
  ToastWebView toast(QStringLiteral("https://x.test/ghost"));
  toast.resize(300, 300);
  QImage image(toast.size(), QImage::Format_ARGB32);
  image.fill(Qt::white);
  toast.render(&image, {}, {}, QWidget::DrawChildren);
  const QColor dimmed = image.pixelColor(4, 290);
  EXPECT_NEAR(dimmed.red(), 102, 2);
  EXPECT_NEAR(dimmed.blue(), 102, 2);
}

TEST(InAppRender, ErrorPageButtonInThePrimaryColourOfEitherTheme) {
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    theme::AppTheme::Options options;
    options.applyToApplication = false;
    theme::AppTheme appTheme(std::move(options));
    appTheme.setThemeType(*type);
    QWidget root;
    state::ProviderScope::of(&root).provide(&appTheme);
    auto* error = new WebPageError("500", "boom", &root);
    error->resize(320, 480);
    QImage image(error->size(), QImage::Format_ARGB32);
    error->render(&image);
    const QRect button = error->closeButtonRect();
    const QColor border = image.pixelColor(button.center().x(), button.top());
    const QColor primary = appTheme.color().primary;
    EXPECT_NEAR(border.red(), primary.red(), 40) << type->name().toStdString();
    EXPECT_NEAR(border.green(), primary.green(), 40) << type->name().toStdString();
    EXPECT_EQ(image.pixelColor(2, 2), appTheme.color().background) << type->name().toStdString();
  }
}

TEST_F(PagesInAppPages, MoreMenuOffersReloadAndBrowserAndClosesOnAChoice) {
  auto* page = pushed<WebViewPage>("main2/excelViewer", QVariantMap{{"title", "表"}, {"url", "https://h5.test/x"}});
  ASSERT_NE(page, nullptr);
  QTest::mouseClick(page->titleBar(), Qt::LeftButton, {}, page->moreButton()->geometry().center());
  ASSERT_NE(page->moreMenu(), nullptr);
  EXPECT_EQ(page->moreMenu()->size(), QSize(100, 69));
  QImage image(page->moreMenu()->size(), QImage::Format_ARGB32);
  page->moreMenu()->render(&image);
  // The half-pixel divider between the two 34-high entries.
  EXPECT_NE(image.pixelColor(50, 34), image.pixelColor(50, 20));
  QTest::mouseClick(page->moreMenu(), Qt::LeftButton, {}, QPoint(50, 17));
  ASSERT_TRUE(test::waitUntil([&] { return page->moreMenu() == nullptr; }, 2000));
}

TEST(InAppController, OnlyWhiteListedPagesReachTheHandlers) {
  WebViewDomainWhiteListManager::resetForTest();
  WebViewDomainWhiteListManager::addWhiteDomain(QStringLiteral("qorvigroup.test"));
  InAppWebViewController controller;
  int runs = 0;
  controller.addJavaScriptHandler(QStringLiteral("userSession"), [&runs](Json) -> QCoro::Task<Json> {
    ++runs;
    co_return Json("session");
  });
  const auto call = [&](const char* page, const char* name) {
    return async::blockingWait(
        controller.callHandler(QString::fromLatin1(page), QString::fromLatin1(name), Json::array()));
  };
  EXPECT_EQ(call("https://h5.qorvigroup.test/a", "userSession"), Json("session"));
  EXPECT_EQ(call("https://evil-qorvigroup.test/a", "userSession"), bridgeRefusal(QString::fromLatin1(kNoPermission)));
  EXPECT_EQ(call("http://h5.qorvigroup.test/a", "userSession"), bridgeRefusal(QString::fromLatin1(kNoPermission)));
  EXPECT_EQ(call("https://h5.qorvigroup.test/a", "tradeSession"), bridgeRefusal(QString::fromLatin1(kNotImplemented)));
  EXPECT_EQ(runs, 1);
  WebViewDomainWhiteListManager::resetForTest();
}

// The page's own handlers, on recorded navigation.
struct Handlers : PagesInAppPages {
  QList<QPair<QString, QVariantMap>> pushes;
  QStringList details;
  int pops = 0;
  int toRoot = 0;

  Handlers() {
    WebViewPageNavigation n;
    n.push = [this](QString path, QVariantMap arguments) -> QCoro::Task<QVariant> {
      pushes.append({path, arguments});
      co_return QVariant();
    };
    n.pop = [this] { return ++pops > 0; };
    n.popToRoot = [this] { ++toRoot; };
    n.openAssetDetail = [this](QWidget*, QString assetId) -> QCoro::Task<void> {
      details << assetId;
      co_return;
    };
    setWebViewPageNavigation(std::move(n));
  }

  Json run(const QString& name, const char* params) {
    WebViewPageOptions options;
    options.title = "T";
    WebViewPage page(options);
    for (const auto& [n, handler] : webViewPageHandlers(&page)) {
      if (n == name) {
        Json reply = async::blockingWait(handler(parse(params)));
        test::drainEvents();
        return reply;
      }
    }
    ADD_FAILURE() << "no handler " << name.toStdString();
    return Json();
  }
};

TEST_F(Handlers, SixteenHandlersInRegistrationOrder) {
  WebViewPage page({});
  QStringList names;
  for (const auto& entry : webViewPageHandlers(&page)) names << entry.first;
  EXPECT_EQ(names, (QStringList{"request_permission", "userSession", "popToRoot", "push", "login", "log",
                                "toast_message", "open_webview", "theme_mode", "lang_mode", "close_web_view",
                                "preview_excel", "preview_pdf", "is_favorite", "toggle_favorite", "stock_detail"}));
}

TEST_F(Handlers, StockDetailPicksTheIpoPageByStatus) {
  struct Row {
    const char* params;
    const char* reply;
  };
  const std::vector<Row> rows{
      {R"(["01234.HK", "新股", 2])", R"({"status":1,"message":"已成功查看01234.HK详情"})"},
      {R"(["01235.HK", null, 1])", R"({"status":1,"message":"已成功查看01235.HK详情"})"},
      {R"(["00700.HK", "腾讯", 3])", R"({"status":1,"message":"已成功查看00700.HK详情"})"},
      {R"(["00700.HK", "腾讯", null])", R"({"status":1,"message":"已成功查看00700.HK详情"})"},
      {R"([])", R"({"status":0,"message":"发生未知错误"})"},
      {R"(["00700.HK"])", R"({"status":0,"message":"参数解析错误"})"},
      {R"(["00700.HK", "腾讯"])", R"({"status":0,"message":"参数解析错误"})"},
      {R"(["00700.HK", 5, 1])", R"({"status":0,"message":"参数解析错误"})"},
      {R"(["00700.HK", "x", "2"])", R"({"status":0,"message":"参数解析错误"})"},
      {R"(["", "x", 2])", R"({"status":0,"message":"无法打开对应详情"})"},
  };
  for (const Row& row : rows) EXPECT_EQ(run("stock_detail", row.params), parse(row.reply)) << row.params;
  ASSERT_EQ(pushes.size(), 2);
  EXPECT_EQ(pushes[0].first, "ipo/ipo_detail");
  EXPECT_EQ(pushes[0].second, (QVariantMap{{"assetId", "01234.HK"}, {"name", "新股"}}));
  EXPECT_EQ(pushes[1].second, (QVariantMap{{"assetId", "01235.HK"}, {"name", ""}}));
  EXPECT_EQ(details, (QStringList{"00700.HK", "00700.HK"}));
}

TEST_F(Handlers, PreviewsOpenThePdfViewer) {
  EXPECT_EQ(run("preview_excel", "[]"), parse(R"({"status":0,"message":"预览失败"})"));
  EXPECT_EQ(run("preview_pdf", "[1, 2]"), parse(R"({"status":0,"message":"参数解析错误"})"));
  EXPECT_EQ(run("preview_excel", R"(["表.xlsx", "https://f.test/a.xlsx"])"),
            parse(R"({"status":1,"message":"预览成功","data":{"excelName":"表.xlsx","excelUrl":"https://f.test/a.xlsx"}})"));
  EXPECT_EQ(run("preview_pdf", R"(["a.pdf", "https://f.test/a.pdf"])"),
            parse(R"({"status":1,"message":"预览成功","data":{"pdfName":"a.pdf","pdfUrl":"https://f.test/a.pdf"}})"));
  ASSERT_EQ(pushes.size(), 2);
  EXPECT_EQ(pushes[0].first, "main2/pdfViewer");
  EXPECT_EQ(pushes[0].second, (QVariantMap{{"url", "https://f.test/a.xlsx"}, {"title", "表.xlsx"}}));
}

TEST_F(Handlers, OpenWebviewPushesOnlyWebAddresses) {
  EXPECT_EQ(run("open_webview", R"(["https://h5.test/p", "标题"])"), parse(R"({"status":1,"message":"Success"})"));
  ASSERT_EQ(pushes.size(), 1);
  EXPECT_EQ(pushes[0].first, "main2/web_view");
  EXPECT_EQ(pushes[0].second, (QVariantMap{{"webTitle", "标题"}, {"webUrl", "https://h5.test/p"}, {"showShare", false},
                                           {"showExtent", false}, {"usePageTitle", true}}));
  for (const char* params : {R"(["file:///etc/passwd"])", R"x(["javascript:alert(1)", "t"])x", R"([])", R"([3])"}) {
    EXPECT_EQ(run("open_webview", params)["status"], 0) << params;
  }
  EXPECT_EQ(pushes.size(), 1);
}

TEST_F(Handlers, NavigationAndSignIn) {
  EXPECT_TRUE(run("popToRoot", "[]").is_null());
  EXPECT_EQ(toRoot, 1);
  EXPECT_EQ(run("close_web_view", "[]"), parse(R"({"status":1,"message":"弹窗成功"})"));
  EXPECT_EQ(pops, 1);
  // Signed out: the sign-in action runs and signs in.
  EXPECT_EQ(run("login", "[]"), parse(R"({"status":1,"message":"登录成功"})"));
  EXPECT_EQ(signInShown, 1);
  EXPECT_EQ(run("login", "[]"), parse(R"({"status":1,"message":"登录成功"})"));
  EXPECT_EQ(signInShown, 1);
}

TEST_F(Handlers, SharedCommandsRunTheRegisteredCommandOrAnswerNotImplemented) {
  EXPECT_EQ(run("theme_mode", "[]"), bridgeRefusal(QString::fromLatin1(kNotImplemented)));
  QList<Json> seen;
  bool hadController = true;
  ASSERT_TRUE(JsHandlers::registerHandler(
      QStringLiteral("toggle_favorite"),
      [&](QWidget*, std::shared_ptr<CefWebViewController> controller, Json params) -> QCoro::Task<Json> {
        seen << params;
        hadController = controller != nullptr;
        co_return bridgeStatusReply(1, "ok");
      }));
  EXPECT_EQ(run("toggle_favorite", R"(["00700.HK", "{\"cursor\":{\"x\":5,\"y\":6}}"])"),
            parse(R"({"status":1,"message":"ok"})"));
  ASSERT_EQ(seen.size(), 1);
  // No pointer position: the group chooser opens at its default place.
  EXPECT_EQ(seen[0], parse(R"(["00700.HK"])"));
  EXPECT_FALSE(hadController);
}

}  // namespace
}  // namespace qorvi::webview
