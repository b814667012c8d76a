// The quote centre's page: the top tab bar over the six tab bodies, and the
// 372-wide detail pane at the right, kept built while it is folded so the
// detail keeps its state.
#pragma once

#include <QPointer>
#include <QWidget>

namespace qorvi::ui {
class LeftCenterRightKeepLayout;
class TabBarView;
class TabController;
class TabControllerBuilder;
}  // namespace qorvi::ui

namespace qorvi::module::main {

class MixedDetail;
class QuoteIndexViewModel;
class TopTabBar;

struct QuoteIndexPageStyle {
  static constexpr int kDetailWidth = 372;
  static constexpr int kDivider = 1;
};

class QuoteIndexPage final : public QWidget {
  Q_OBJECT

public:
  explicit QuoteIndexPage(QuoteIndexViewModel& model, QWidget* parent = nullptr);

  // Follows the view model (called on each of its notifications).
  void rebuild();

  [[nodiscard]] TopTabBar* topBar() const { return _bar; }
  [[nodiscard]] ui::TabBarView* bodies() const { return _bodies; }
  [[nodiscard]] ui::TabController* tabController() const;
  [[nodiscard]] MixedDetail* detail() const { return _detail; }
  [[nodiscard]] ui::LeftCenterRightKeepLayout* frame() const { return _layout; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QWidget* buildCentre(ui::TabController* controller);

  QuoteIndexViewModel& _model;
  ui::TabControllerBuilder* _tabs = nullptr;
  ui::LeftCenterRightKeepLayout* _layout = nullptr;
  TopTabBar* _bar = nullptr;
  ui::TabBarView* _bodies = nullptr;
  MixedDetail* _detail = nullptr;
};

}  // namespace qorvi::module::main
