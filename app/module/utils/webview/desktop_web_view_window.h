// A broker page in a native window of its own. A caller makes one, opens it
// and keeps no reference: the engine's browser registry holds the controller,
// whose callbacks hold the window, until the native side reports the window
// gone (whoever closed it); then both let go. Every open makes a new window,
// even for a tag already open.
#pragma once

#include "app/module/utils/webview/life_cycle_4_controller.h"

#include <QCoro/QCoroTask>
#include <QPoint>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace qorvi::webview {

class DesktopWebViewWindow final : public LifeCycle4Controller,
                                   public std::enable_shared_from_this<DesktopWebViewWindow> {
public:
  struct Options {
    std::optional<bool> canChangeTitle;
    std::optional<bool> canMaximize;
    std::optional<bool> canResize;
    std::function<void()> onClose;
    std::optional<QString> title;
  };

  [[nodiscard]] static std::shared_ptr<DesktopWebViewWindow> create(QSizeF size, QString url, QString windowTag,
                                                                    Options options = {});
  ~DesktopWebViewWindow() override;

  // Makes the browser window; fails with the creation error (the window is
  // then neither counted nor registered).
  QCoro::Task<void> open();
  // Closes the window; logs when the native side has not reported it gone 2 s later.
  QCoro::Task<void> close();

  [[nodiscard]] const QString& url() const { return _url; }
  [[nodiscard]] const QString& windowTag() const { return _windowTag; }
  [[nodiscard]] QSizeF size() const { return _size; }
  [[nodiscard]] const Options& options() const { return _options; }
  [[nodiscard]] const std::shared_ptr<CefWebViewController>& controller() const { return _controller; }
  [[nodiscard]] bool isWindowDisposed() const { return _isWindowDisposed; }
  [[nodiscard]] bool isOpened() const { return _isOpened; }

  static constexpr int kNativeCloseWaitMs = 2000;

protected:
  [[nodiscard]] std::shared_ptr<CefWebViewController> lifeCycleController() const override { return _controller; }
  [[nodiscard]] QWidget* bContext() const override;

private:
  DesktopWebViewWindow(QSizeF size, QString url, QString windowTag, Options options);
  void handleDispose();

  QString _url;
  QString _windowTag;
  QSizeF _size;
  Options _options;
  std::shared_ptr<CefWebViewController> _controller;
  bool _isWindowDisposed = false;
  bool _isOpened = false;
};

// Where a window of `size` goes to stand centred on the window it is opened
// from (the active window, else `root`'s), kept on that window's screen; none
// while neither shows.
[[nodiscard]] std::optional<QPoint> centredOnOpener(QSizeF size, const QWidget* root);

// Any page in a 375 × 700 window whose title the page sets; the tag is the
// URL, and a second call opens a second window.
class IndependentWebViewWindow final {
public:
  static QCoro::Task<void> show(QString url);
};

}  // namespace qorvi::webview
