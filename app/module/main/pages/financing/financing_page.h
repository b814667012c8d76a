// The side bar's "financing" page (理财): the broker's fund home page under a
// thin header in the centre, and at the right a 375-wide pane with the
// detail page of the current fund, folded away by the header's arrow.
#pragma once

#include "app/module/main/pages/financing/financing_view_model.h"

#include <QPointer>
#include <QWidget>

namespace qorvi::ui {
class FoldIcon;
class LeftCenterRightKeepLayout;
class RefreshLoadingButton;
}  // namespace qorvi::ui
namespace qorvi::webview {
class DesktopWebView;
}

namespace qorvi::module::main {

// The header bar: title and tip painted, the refresh button and fold arrow
// at its right end.
class FinancingHeader final : public QWidget {
  Q_OBJECT

public:
  explicit FinancingHeader(FinancingViewModel& model, QWidget* parent = nullptr);
  void setExpanded(bool expanded);
  [[nodiscard]] ui::RefreshLoadingButton* refreshButton() const { return _refresh; }
  [[nodiscard]] ui::FoldIcon* foldIcon() const { return _fold; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  ui::RefreshLoadingButton* _refresh;
  ui::FoldIcon* _fold;
};

// The right pane's content: the detail page of the fund the current-security
// state names, rebuilt only when its key text changes and replaced only when
// the fund does.
class FinancingDetailPane final : public QWidget {
  Q_OBJECT

public:
  explicit FinancingDetailPane(QWidget* parent = nullptr);
  // The page's key ("fund-detail-" + asset id), "" while none shows.
  [[nodiscard]] QString pageKey() const;
  [[nodiscard]] webview::DesktopWebView* detail() const;
  [[nodiscard]] const QString& keyText() const { return _keyText; }
  // Shows what the key text names (the current-security state's listener).
  void follow(const QString& keyText);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  QString _keyText;
  QPointer<webview::DesktopWebView> _detail;
};

class FinancingPage final : public QWidget {
  Q_OBJECT

public:
  explicit FinancingPage(FinancingViewModel& model, QWidget* parent = nullptr);
  void rebuild(FinancingViewModel& model);

  [[nodiscard]] FinancingHeader* header() const { return _header; }
  [[nodiscard]] webview::DesktopWebView* home() const { return _home; }
  // Null while the pane is folded.
  [[nodiscard]] FinancingDetailPane* detailPane() const { return _pane; }
  [[nodiscard]] ui::LeftCenterRightKeepLayout* layout3() const { return _layout; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  FinancingViewModel& _model;
  ui::LeftCenterRightKeepLayout* _layout = nullptr;
  FinancingHeader* _header = nullptr;
  webview::DesktopWebView* _home = nullptr;
  QWidget* _right = nullptr;
  QPointer<FinancingDetailPane> _pane;
};

// The page's root for the side bar: one view model for its lifetime.
class FinancingContainer final {
public:
  FinancingContainer() = delete;
  [[nodiscard]] static QWidget* build(QWidget* parent = nullptr);
};

}  // namespace qorvi::module::main
