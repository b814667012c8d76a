// A broker page inside a screen. The browser is made when the view has a URL
// (at construction or when setUrl first gives one); the loading placeholder
// covers it until 800 ms after the first load end of the created browser. A
// URL change while the browser is being created waits 300 ms, then loads.
// The view follows the page life cycle (LifeCycle4Controller) with itself as
// context; removing the view disposes its browser, once creation completes
// when it is still under way.
#pragma once

#include "app/module/utils/webview/life_cycle_4_controller.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace qorvi::webview {

class CefWebView;
class WebViewMessageSender;

class DesktopWebView final : public QWidget, public LifeCycle4Controller {
  Q_OBJECT

public:
  using OnCreated = std::function<void(const std::shared_ptr<CefWebViewController>&)>;

  explicit DesktopWebView(std::optional<QString> url, OnCreated onCreated = {},
                          std::shared_ptr<WebViewMessageSender> messageSender = {}, QWidget* parent = nullptr);
  ~DesktopWebView() override;

  // A new URL for the same view: creates the browser when none was started,
  // else loads the URL when it differs.
  void setUrl(std::optional<QString> url);
  [[nodiscard]] const std::optional<QString>& url() const { return _url; }

  // -1 not started, 0 being created, 1 created.
  [[nodiscard]] int loadState() const { return _loadState; }
  [[nodiscard]] bool showLoading() const { return _showLoading; }
  [[nodiscard]] const std::shared_ptr<CefWebViewController>& controller() const { return _controller; }
  // The placeholder widget while it shows, else null.
  [[nodiscard]] QWidget* placeholder() const;

  // Placeholder timing on the injectable clock.
  static constexpr int kPlaceholderHoldMs = 800;
  static constexpr int kCreatingUrlWaitMs = 300;

protected:
  [[nodiscard]] std::shared_ptr<CefWebViewController> lifeCycleController() const override { return _controller; }
  [[nodiscard]] QWidget* bContext() const override { return const_cast<DesktopWebView*>(this); }
  void resizeEvent(QResizeEvent* event) override;

private:
  void initial();
  void loadUrl(QString url);
  void handleLoadEnd();
  void rebuild();

  std::optional<QString> _url;
  OnCreated _onCreated;
  std::shared_ptr<WebViewMessageSender> _messageSender;
  std::shared_ptr<CefWebViewController> _controller;
  int _loadState = -1;
  bool _showLoading = true;
  QPointer<CefWebView> _view;
  QPointer<QWidget> _placeholder;
};

// The loading placeholder: the page background with a skeleton of one group
// per whole 100 px of height, 40 px narrower than the space.
class WebViewLoadingPlaceholder final : public QWidget {
  Q_OBJECT

public:
  explicit WebViewLoadingPlaceholder(QWidget* parent = nullptr);
  [[nodiscard]] int groups() const { return _groups; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  QPointer<QWidget> _skeleton;
  int _groups = -1;
  int _width = -1;
};

}  // namespace qorvi::webview
