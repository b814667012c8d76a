// The page scripts run in a script engine over a small stand-in of the page:
// what they set on the root element, which events they dispatch, and that a
// hostile value arrives as data.
#include "app/module/utils/webview/life_cycle/web_script_util.h"

#include <QJSEngine>
#include <gtest/gtest.h>

namespace {

using qorvi::webview::HtmlAttr;
using qorvi::webview::WebScriptUtil;

// A page stand-in: timers run when flushed; the root element records its
// attributes; events and console errors are recorded; a bridge records sends.
class Page {
public:
  Page() {
    js.installExtensions(QJSEngine::ConsoleExtension);
    const QJSValue r = js.evaluate(QStringLiteral(R"(
      var timers = [];
      function setTimeout(fn, ms) { timers.push(fn); }
      function flush() { var t = timers; timers = []; t.forEach(function (f) { f(); }); }
      var errors = [];
      var console = { error: function (m) { errors.push(String(m)); } };
      var events = [];
      var listeners = {};
      function CustomEvent(type, init) { this.type = type; this.detail = init.detail; }
      var window = {
        dispatchEvent: function (e) { events.push({type: e.type, detail: e.detail}); },
        addEventListener: function (type, fn) { (listeners[type] = listeners[type] || []).push(fn); },
      };
      var sent = [];
      window.pc_bridge = {
        callbacks: {},
        registerCallback: function (id, fn) { this.callbacks[id] = fn; },
        releaseCallback: function (id) { delete this.callbacks[id]; },
        sendMessage: function (method, id, params) { sent.push([method, id, params]); },
      };
      var attrs = {};
      var head = { children: [], appendChild: function (c) { this.children.push(c); } };
      var document = {
        documentElement: { setAttribute: function (k, v) { attrs[k] = v; } },
        head: head,
        getElementById: function (id) {
          for (var i = 0; i < head.children.length; ++i) if (head.children[i].id === id) return head.children[i];
          return null;
        },
        createElement: function (tag) { return { tagName: tag }; },
      };
      function fire(type, tag) { (listeners[type] || []).forEach(function (f) { f({target: {tagName: tag}}); }); }
    )"));
    EXPECT_FALSE(r.isError()) << r.toString().toStdString();
  }

  QJSValue run(const QString& script) {
    const QJSValue r = js.evaluate(script);
    EXPECT_FALSE(r.isError()) << r.toString().toStdString() << "\n" << script.toStdString();
    js.evaluate(QStringLiteral("flush()"));
    return r;
  }
  QString eval(const QString& expression) { return js.evaluate(expression).toString(); }

  QJSEngine js;
};

TEST(WebScriptUtil, AttributesSkipEmptyValuesAndKeepHostileTextAsData) {
  Page page;
  const QString hostile = QStringLiteral("'); attrs.pwned = 'yes'; ('\n\u2028</script>");
  page.run(WebScriptUtil::setHtmlAttributes({{QStringLiteral("data-env"), QStringLiteral("VIZOZE_APP")},
                                             {QStringLiteral("platform"), QString()},
                                             {QString(), QStringLiteral("x")},
                                             {QStringLiteral("lang"), hostile}}));
  EXPECT_EQ(page.eval(QStringLiteral("attrs['data-env']")), QStringLiteral("VIZOZE_APP"));
  EXPECT_EQ(page.eval(QStringLiteral("attrs['lang']")), hostile);
  EXPECT_EQ(page.eval(QStringLiteral("'platform' in attrs")), QStringLiteral("false"));
  EXPECT_EQ(page.eval(QStringLiteral("attrs.pwned")), QStringLiteral("undefined"));
  EXPECT_EQ(page.eval(QStringLiteral("errors.length")), QStringLiteral("0"));
}

TEST(WebScriptUtil, CustomEventsCarryStatusOneAndTheMessageVerbatim) {
  Page page;
  const QString message = QStringLiteral("{\"message\":\"REFRESH\",\"route\":\"it's\\n\"}\n第二行");
  page.run(WebScriptUtil::createCustomEvent(QStringLiteral("onAppWebViewPostMessage"), message));
  EXPECT_EQ(page.eval(QStringLiteral("events.length")), QStringLiteral("1"));
  EXPECT_EQ(page.eval(QStringLiteral("events[0].type")), QStringLiteral("onAppWebViewPostMessage"));
  EXPECT_EQ(page.eval(QStringLiteral("events[0].detail.status === 1")), QStringLiteral("true"));
  EXPECT_EQ(page.eval(QStringLiteral("events[0].detail.message")), message);
}

TEST(WebScriptUtil, AThrowingScriptReportsItsTagToTheConsole) {
  Page page;
  page.run(WebScriptUtil::createAsyncJavaScript(QStringLiteral("undefinedFunction();"), QStringLiteral("tag")));
  EXPECT_TRUE(page.eval(QStringLiteral("errors[0]")).startsWith(QStringLiteral("createAsyncJavaScriptError-tag：")));
  // It can follow any other script text.
  EXPECT_TRUE(WebScriptUtil::createAsyncJavaScript(QStringLiteral("1"), QStringLiteral("t")).trimmed().startsWith(u';'));
}

TEST(WebScriptUtil, TheScrollbarStyleIsOneElementPerPage) {
  Page page;
  page.run(WebScriptUtil::scrollbarStyle(false));
  page.run(WebScriptUtil::scrollbarStyle(true));
  EXPECT_EQ(page.eval(QStringLiteral("head.children.length")), QStringLiteral("1"));
  const QString css = page.eval(QStringLiteral("document.getElementById('qorv_scrollbar').textContent"));
  EXPECT_TRUE(css.contains(QStringLiteral("#606166")));
  EXPECT_TRUE(css.contains(QStringLiteral("#1b1d24")));
  EXPECT_TRUE(css.contains(QStringLiteral("width: 6px; height: 6px")));
  const QString light = WebScriptUtil::scrollbarStyle(false);
  EXPECT_TRUE(light.contains(QStringLiteral("background: #dddddd; border-right-color: #ffffff")));
  EXPECT_TRUE(light.contains(QStringLiteral("background: #999999")));
}

TEST(WebScriptUtil, TheFocusManagerInstallsOnceAndSendsGetAndRelease) {
  Page page;
  page.run(WebScriptUtil::focusManagerScript());
  page.run(WebScriptUtil::focusManagerScript());
  page.js.evaluate(QStringLiteral("fire('focusin', 'INPUT'); fire('focusin', 'div'); fire('focusout', 'textarea')"));
  EXPECT_EQ(page.eval(QStringLiteral("JSON.stringify(sent)")),
            QStringLiteral(R"([["focus_transform",12346,"[\"GET\"]"],["focus_transform",12347,"[\"RELEASE\"]"]])"));
  // A callback releases itself when answered.
  page.js.evaluate(QStringLiteral("window.pc_bridge.callbacks[12346]()"));
  EXPECT_EQ(page.eval(QStringLiteral("Object.keys(window.pc_bridge.callbacks).join()")), QStringLiteral("12347"));
}

TEST(WebScriptUtil, TheDebugConsoleOnlyOutsideProductionWithTheSwitchOn) {
  const QString address = QStringLiteral("https://cdn.test/vconsole.min.js");
  EXPECT_TRUE(WebScriptUtil::generateVconsoleScript(true, true, address, QStringLiteral("sha384-x")).isEmpty());
  EXPECT_TRUE(WebScriptUtil::generateVconsoleScript(false, false, address, QStringLiteral("sha384-x")).isEmpty());
  Page page;
  page.run(WebScriptUtil::generateVconsoleScript(false, true, address, QStringLiteral("sha384-x")));
  EXPECT_EQ(page.eval(QStringLiteral("head.children[0].src")), address);
  EXPECT_EQ(page.eval(QStringLiteral("head.children[0].integrity")), QStringLiteral("sha384-x"));
}

}  // namespace
