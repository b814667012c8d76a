#include "app/module/utils/webview/life_cycle/web_script_util.h"

#include "app_theme/web_scroll_bar_style.h"
#include "json/json.h"

namespace qorvi::webview {

QString WebScriptUtil::literal(const QString& text) {
  // JSON escapes quotes, backslashes and line breaks; U+2028/2029 end a line
  // in older script engines, so they are escaped too, as is "</" against an
  // inline script element.
  QString out = QString::fromStdString(Json(text.toStdString()).dump());
  out.replace(QChar(0x2028), QStringLiteral("\\u2028"));
  out.replace(QChar(0x2029), QStringLiteral("\\u2029"));
  out.replace(QStringLiteral("</"), QStringLiteral("<\\/"));
  return out;
}

QString WebScriptUtil::createAsyncJavaScript(const QString& script, const QString& tag) {
  return QStringLiteral(
             "\n    ;setTimeout(function () {\n      try {\n%1\n      } catch (e) {\n"
             "        console.error(%2 + e);\n      }\n    }, 0);\n")
      .arg(script, literal(QStringLiteral("createAsyncJavaScriptError-") + tag + QStringLiteral("：")));
}

QString WebScriptUtil::createCustomEvent(const QString& name, const QString& message) {
  const QString script =
      QStringLiteral("        window.dispatchEvent(new CustomEvent(%1, {detail: {status: 1, message: %2}}));")
          .arg(literal(name), literal(message));
  return createAsyncJavaScript(script, name + QStringLiteral("：") + message);
}

QString WebScriptUtil::setHtmlAttributes(const std::vector<HtmlAttr>& attributes) {
  QString body = QStringLiteral(
      "        var root = document.documentElement;\n"
      "        if (root && root.setAttribute) {\n");
  QStringList pairs;
  for (const HtmlAttr& a : attributes) {
    if (a.key.isEmpty() || a.value.isEmpty()) continue;
    body += QStringLiteral("          root.setAttribute(%1, %2);\n").arg(literal(a.key), literal(a.value));
    pairs << a.key + QStringLiteral(": ") + a.value;
  }
  body += QStringLiteral("        }");
  return createAsyncJavaScript(body, QStringLiteral("setHtmlAttributes：[") + pairs.join(QStringLiteral(", ")) +
                                         QLatin1Char(']'));
}

QString WebScriptUtil::scrollbarStyle(bool dark) {
  const theme::WebScrollBarTone& tone = theme::webScrollBarStyle().of(!dark);
  const QString thumb = tone.thumb.name();
  const QString border = tone.thumbBorder.name();
  const QString active = tone.activeThumb.name();
  const QString css = QStringLiteral(
                          "*::-webkit-scrollbar { width: 6px; height: 6px; }\n"
                          "*::-webkit-scrollbar-thumb { border-radius: 4px; border-right: 2px solid transparent; "
                          "border-bottom: 2px solid transparent; }\n"
                          "*:hover::-webkit-scrollbar-thumb { background: %1; border-right-color: %2; "
                          "border-bottom-color: %2; }\n"
                          "*::-webkit-scrollbar-thumb:hover, *::-webkit-scrollbar-thumb:active { background: %3; }\n"
                          "*::-webkit-scrollbar-thumb, *::-webkit-scrollbar-track, *::-webkit-scrollbar-corner "
                          "{ background: transparent; }\n"
                          "*:hover::-webkit-scrollbar-thumb { background: %1; }\n")
                          .arg(thumb, border, active);
  const QString script = QStringLiteral(
                             "        var style = document.getElementById('qorv_scrollbar');\n"
                             "        if (!style) {\n"
                             "          style = document.createElement('style');\n"
                             "          style.id = 'qorv_scrollbar';\n"
                             "          (document.head || document.documentElement).appendChild(style);\n"
                             "        }\n"
                             "        style.textContent = %1;")
                             .arg(literal(css));
  return createAsyncJavaScript(script, QStringLiteral("设置滚动条样式"));
}

QString WebScriptUtil::focusManagerScript() {
  return QStringLiteral(
      "\n    ;setTimeout(function () {\n"
      "      try {\n"
      "        if (window.__qorvFocusManagerInjected === true) return;\n"
      "        window.__qorvFocusManagerInjected = true;\n"
      "        var counter = 12345;\n"
      "        function isField(target) {\n"
      "          var name = target && target.tagName ? String(target.tagName).toLowerCase() : '';\n"
      "          return name === 'input' || name === 'textarea';\n"
      "        }\n"
      "        function send(type) {\n"
      "          var bridge = window.pc_bridge;\n"
      "          if (!bridge) return;\n"
      "          counter += 1;\n"
      "          var id = counter;\n"
      "          bridge.registerCallback(id, function () { bridge.releaseCallback(id); });\n"
      "          bridge.sendMessage('focus_transform', id, JSON.stringify([type]));\n"
      "        }\n"
      "        window.addEventListener('focusin', function (e) { if (isField(e.target)) send('GET'); });\n"
      "        window.addEventListener('focusout', function (e) { if (isField(e.target)) send('RELEASE'); });\n"
      "      } catch (e) {\n"
      "        console.error('createAsyncJavaScriptError-FocusManager：' + e);\n"
      "      }\n"
      "    }, 0);\n");
}

QString WebScriptUtil::generateVconsoleScript(bool production, bool devToolsOn, const QString& address,
                                              const QString& integrity) {
  if (production || !devToolsOn || address.isEmpty()) return {};
  const QString script = QStringLiteral(
                             "        var s = document.createElement('script');\n"
                             "        s.src = %1;\n"
                             "        s.integrity = %2;\n"
                             "        s.crossOrigin = 'anonymous';\n"
                             "        s.onload = function () { if (window.VConsole) { new window.VConsole(); } };\n"
                             "        (document.head || document.documentElement).appendChild(s);")
                             .arg(literal(address), literal(integrity));
  return createAsyncJavaScript(script, QStringLiteral("vConsole"));
}

}  // namespace qorvi::webview
