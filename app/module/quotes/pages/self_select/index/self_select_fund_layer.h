// A fund layer of the self-select page: keeps one fund web page alive below
// the stock layer. Made on the first fund; another fund re-points the same
// browser, a stock leaves it as it is (covered by the stock layer).
#pragma once

#include "state/watch.h"

#include <QPointer>
#include <QString>
#include <QWidget>

namespace qorvi::webview {
class DesktopWebView;
}

namespace qorvi::module::quotes {

class CenterTopBar;
class SelfSelectViewModel;

class SelfSelectFundLayer final : public QWidget {
  Q_OBJECT

public:
  // Centre: the top bar over the desk-detail page, which gets the page's
  // message sender and the "bottomVisibleChange" bridge method. Right: the
  // detail page without earnings, with a divider at its left.
  enum class Kind { centre, right };

  SelfSelectFundLayer(Kind kind, SelfSelectViewModel& model, QWidget* parent = nullptr);

  // The fund page address of `symbol`; empty for a stock-market symbol.
  [[nodiscard]] static QString addressFor(Kind kind, const QString& symbol);
  // The address the page shows (the last non-empty one).
  [[nodiscard]] const QString& address() const { return _kept; }
  [[nodiscard]] webview::DesktopWebView* webView() const { return _view; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void follow(const QString& symbol);
  void build();

  Kind _kind;
  SelfSelectViewModel& _model;
  QString _symbol;
  QString _kept;
  webview::DesktopWebView* _view = nullptr;
  state::WatchHandle _currentWatch;
};

}  // namespace qorvi::module::quotes
