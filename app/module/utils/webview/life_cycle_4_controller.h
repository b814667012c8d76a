// What a browser host does so that its pages follow the terminal: at each
// load end the page learns the environment, language, platform and theme and
// gets the ready event and the focus manager; while the host lives, theme,
// locale, watchlist and account changes reach the open page as scripts.
// Mixed into the two hosts, DesktopWebView and DesktopWebViewWindow.
#pragma once

#include "async/lifetime.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

namespace qorvi::state {
class ChangeNotifier;
}
namespace qorvi::theme {
class AppTheme;
}
namespace qorvi::l10n {
class L10nProvider;
}

namespace qorvi::webview {

class CefWebViewController;

// Live browser hosts of this engine, for the leak diagnostics.
class CefLeakProbe final {
public:
  inline static int windows = 0;
  inline static int controllers = 0;
  inline static int listeners = 0;
  // "CEFLOG>>>>>[leak-probe] <event> | windows=… controllers=… listeners=…".
  static void log(const QString& event);
};

// The engine-wide developer-tools switch (the in-page console outside
// production). Off at start; the developer tools page toggles it.
[[nodiscard]] bool& webDevToolsEnabled();

class LifeCycle4Controller {
public:
  LifeCycle4Controller();
  virtual ~LifeCycle4Controller();
  LifeCycle4Controller(const LifeCycle4Controller&) = delete;
  LifeCycle4Controller& operator=(const LifeCycle4Controller&) = delete;

  // The watchlist's change notifier; until the watchlist sets one, pages hear
  // of no watchlist change. Hosts attached later listen to the new one.
  static void setWatchListNotifier(state::ChangeNotifier* notifier);
  [[nodiscard]] static state::ChangeNotifier* watchListNotifier();

  // The name of the event pages wait for at each load end (a deployment value).
  [[nodiscard]] static QString pageReadyEvent();
  // The in-page console script for a new controller ("" in production, with
  // the switch off or without a configured address).
  [[nodiscard]] static QString vconsoleScript();

  void onInitial();
  void onLoadEnd();
  void onDispose();
  void addListener();
  void removeListener();
  void onThemeChangeListener();
  void onLangChangeListener();
  void onWatchListChangeListener();
  void onAccountChangeListener();

  [[nodiscard]] bool isListening() const { return _isListening; }
  [[nodiscard]] bool isInitialized() const { return _isInitialized; }
  [[nodiscard]] bool isDisposed() const { return _isDisposed; }
  // "light"/"dark" as last written to the page's root element.
  [[nodiscard]] static QString themeAttribute(const theme::AppTheme& theme);

protected:
  // The host's browser, possibly none.
  [[nodiscard]] virtual std::shared_ptr<CefWebViewController> lifeCycleController() const = 0;
  // Where the theme and locale are read from: the host's own widget, or the
  // window's root for a window browser.
  [[nodiscard]] virtual QWidget* bContext() const = 0;
  [[nodiscard]] quint64 probeId() const { return _probeId; }

private:
  void run(const QString& script) const;

  QPointer<theme::AppTheme> _appTheme;
  QPointer<l10n::L10nProvider> _l10nProvider;
  bool _isListening = false;
  bool _isInitialized = false;
  bool _isDisposed = false;
  quint64 _probeId;
  // Owns the listeners' connections: deleting it detaches all four.
  std::unique_ptr<QObject> _listenerContext;
  async::LifetimeToken _alive;
};

}  // namespace qorvi::webview
