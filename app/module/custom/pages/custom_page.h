// The workspace page (the side bar's "custom"): the tab bar, a 1-px divider
// and below it the template gallery (child 0) or the canvas page of the
// current tab, plus the floating toolbox while it is open. A tab's canvas
// page is built the first time the tab is shown and kept, hidden, while
// another is shown; it goes when its tab leaves the bar.
#pragma once

#include "app/module/custom/pages/floating_view.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>

namespace qorvi::module::custom {

class CustomContentContainer;
class CustomTopBar;
class CustomViewModel;

class CustomPage final : public QWidget {
  Q_OBJECT

public:
  // The template manager's page (child 0); the template gallery unless one
  // is set (tests).
  using ManagerFactory = std::function<QWidget*(QWidget* parent)>;
  static void setManagerFactory(ManagerFactory factory);

  explicit CustomPage(CustomViewModel& model, QWidget* parent = nullptr);

  void rebuild();
  [[nodiscard]] CustomTopBar* topBar() const { return _topBar; }
  [[nodiscard]] QWidget* manager() const { return _manager; }
  [[nodiscard]] CustomContentContainer* contentOf(qint64 tabId) const;
  [[nodiscard]] int builtPageCount() const { return static_cast<int>(_pages.size()); }
  // The shown child of the stack.
  [[nodiscard]] QWidget* currentChild() const;
  [[nodiscard]] FloatingView* toolBox() const { return _toolBox; }
  [[nodiscard]] QWidget* body() const { return _body; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void layoutBody();

  CustomViewModel& _model;
  CustomTopBar* _topBar = nullptr;
  QWidget* _body = nullptr;
  QPointer<QWidget> _manager;
  std::map<qint64, QPointer<CustomContentContainer>> _pages;
  QPointer<FloatingView> _toolBox;
};

// The side bar's page: hot key "refreshMarket" while visible, the page
// manager of the canvas pages and the workspace view model.
class CustomPageContainer final : public QWidget {
  Q_OBJECT

public:
  explicit CustomPageContainer(QWidget* parent = nullptr);
  [[nodiscard]] CustomPage* page() const;
  [[nodiscard]] CustomViewModel* viewModel() const;
};

}  // namespace qorvi::module::custom
