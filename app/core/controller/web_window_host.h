// Opening a web page in a window of its own. The web container registers the
// host at start-up; until one is registered, opening fails with
// WebWindowUnavailable.
#pragma once

#include <QCoro/QCoroTask>
#include <QSize>
#include <QString>
#include <memory>
#include <stdexcept>

namespace qorvi::controller {

struct WebWindowRequest {
  QSize size;
  QString url;
  // Names the window for closing by tag; every open makes a new window, even
  // when one with the same tag is open.
  QString tag;
  QString title;
  // Whether the page's own title replaces `title`.
  bool canChangeTitle = true;
  bool canResize = true;
  bool canMaximize = true;
};

class WebWindowUnavailable final : public std::runtime_error {
public:
  WebWindowUnavailable() : std::runtime_error("no web window host is registered in this window") {}
};

class WebWindowHost {
public:
  virtual ~WebWindowHost() = default;
  // Opens the window and completes at once; a failure to open is passed on.
  [[nodiscard]] virtual QCoro::Task<void> open(WebWindowRequest request) = 0;

  // The engine's host; null removes it.
  static void install(std::shared_ptr<WebWindowHost> host);
  [[nodiscard]] static std::shared_ptr<WebWindowHost> current();

protected:
  WebWindowHost() = default;
};

// Through the registered host; throws WebWindowUnavailable without one.
[[nodiscard]] QCoro::Task<void> openWebWindow(WebWindowRequest request);

}  // namespace qorvi::controller
