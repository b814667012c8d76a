// The embedded-browser plug-in's engine side: the channel "webview_cef" of each
// engine, and the binding of a sub-window's browser to that window's id.
//
// Each engine has one off-the-record QtWebEngine profile. Browser ids start at
// 1 and are never reused in a process. The channel, App to native:
// - "init" / "createWindow" {initialUrl, injectHtml, beforeLoadingScripts,
//   afterLoadingScripts, customUserAgent, headers; a window also windowTag,
//   title, width, height, canResize, canMaximize, canMinimize, canChangeTitle}
//   → the new id. An in-screen browser has no parent until App's view named
//   "qorvi_webview_host_<id>" exists: the first "setSize" puts it there, and
//   from then on it takes real pointer, wheel and keyboard input, so the
//   cursor and scroll messages are accepted and ignored. A window browser is
//   a top-level window of the given size (fixed unless canResize; no maximise
//   button unless canMaximize; the title follows the page's only with
//   canChangeTitle). beforeLoadingScripts run at document creation, after-
//   at document ready, main world, main frame. injectHtml is served from
//   "qorvi-inject://browser-<id>/" (no size limit); a non-empty
//   customUserAgent becomes the engine profile's agent, so pages already
//   open send it on their next request too. With injectHtml, "stayOnDocument"
//   true keeps the main frame on that document (every other navigation of it,
//   loadUrl too, is refused). "scriptsOff" true: the page runs no script and
//   gets no bridge. "reportLinks" true: the page's new windows, and the
//   clicked links of a page kept on its document, open nothing here but go
//   to App as "onLinkClicked" {textureId, url}, for App's link rules.
// - "executeJavaScript" [id, code], "loadUrl" [id, url] (http/https only),
//   "loseFocus" [id], "showWindow" [id] (raises a window browser),
//   "setSize" [id, …], "cursor…"/"setScrollDelta" [id, …],
//   "dispose" [id]; an unknown id answers the error "unknown_browser".
// - "setProxy" {enable, type, address, port, username, password}: checked,
//   and the credentials kept to answer that proxy's challenge (never logged).
//   The route itself is the application proxy, which QtWebEngine follows and
//   App answers through its own proxy factory; the plug-in never sets an
//   application proxy, as Qt would delete App's factory.
// - "setTrustedCertificates" [PEM texts]: the deployment's extra CAs, sent
//   before the first "init".
// - "clearBrowsingData": replaces the engine's off-the-record profile, so
//   every cookie, local and session storage, IndexedDB and cache of the old
//   one goes (sign-out). Window browsers close; in-screen ones load again on
//   a page of the fresh profile.
// - "allowCamera" [id]: the app granted the camera to the page shown now
//   (https only); that origin's own camera requests then pass, while it is
//   the page shown. Every other feature request stays refused.
// Native to App: "onStartLoad", "onEndLoad", "onDispose" {textureId}; the
// last exactly once per browser, whether App asked with "dispose" or the user
// closed the window. "onDownloadRequested" {textureId, url, pageUrl (the top
// document's, from the browser), suggestedFileName} → the file to save a
// page's own download as, or null to cancel it; until then it is held paused
// in a private folder, and the chosen file is replaced only by a complete
// download. Each page bridge call goes to App as "onBridgeCall" with
// {textureId, url, method, params} (never under the page's own method name,
// so a page cannot reach the channel's callbacks): the page's
// `pc_bridge.sendMessage(method, callbackId, paramsJsonText)` reaches an
// isolated script world (main frame only; sub-frames get no bridge), which
// reports the document's own address; a call whose address is not the page's
// current top document is refused with "no permission" here, and an answer
// for a document that has since gone is dropped (per-document tokens). The
// answer is handed to the callback of `pc_bridge.registerCallback(id, fn)`.
//
// Pages may navigate their main frame only to http/https or their own
// injected document; feature requests (camera, microphone, location,
// notifications, screen capture) are refused, but for the camera of a page
// granted through "allowCamera"; window.open and target=_blank
// go to the system browser (http/https with a host); downloads wait for
// App's "onDownloadRequested" answer.
// A certificate error refuses the load, except an unknown authority when the
// chain leads to one of the "setTrustedCertificates" CAs and names the host.
#pragma once

#include <QList>
#include <QtGlobal>

namespace qorvi::host {
class PluginRegistrar;
}

namespace qorvi::launcher {

class WebviewCefPlugin final {
public:
  // The internal scheme of injected documents; before the application object.
  static void registerSchemes();
  // The main window's registration.
  static void registerWithRegistrar(host::PluginRegistrar* registrar);
  // A sub-window's registration: its browser is bound to `windowId`.
  static void registerBySubWindow(host::PluginRegistrar* registrar, qint64 windowId);
  // Releases the binding of a sub-window that is gone (closed or crashed):
  // its browsers close and its per-window browser storage is removed. Answers
  // whether there was anything to release; a second call for the same id does
  // nothing.
  static bool unregisterBySubWindow(qint64 windowId);

  // Window ids whose binding this process holds.
  [[nodiscard]] static QList<qint64> boundWindowIds();
  // Where a sub-window's browser keeps its data.
  [[nodiscard]] static QString storagePathFor(qint64 windowId);
};

}  // namespace qorvi::launcher
