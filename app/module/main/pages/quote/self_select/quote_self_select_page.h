// The self-select tab's screen: a 32-high header (the group tabs, the
// group-manager button right after them, the refresh button of the visible
// table at the right end), a divider, and one kept-alive table per group
// under it, switched only by the tabs. The group list is re-read on every
// notification of the view model: renames and a language change relabel the
// tabs, a change of the groups themselves rebuilds the pages.
#pragma once

#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/tab_bar/tab_bar_view.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace qorvi::ui {
class CustomTabBar;
class GeneralIconButton;
class RefreshLoadingButton;
}  // namespace qorvi::ui

namespace qorvi::module::main {

class QuoteSelfSelectViewModel;
class StockListContainer;

struct SelfSelectHeaderStyle {
  static constexpr int kHeight = 32;
  static constexpr int kLabelPx = 14;
  static constexpr int kManageIconPx = 16;
  static constexpr int kRefreshIconPx = 18;
  static constexpr int kTrailingInset = 12;
  // The glyph of the group-manager button in the application font.
  static constexpr char32_t kManageGlyph = 0xE67D;
};

class QuoteSelfSelectPage final : public QWidget {
  Q_OBJECT

public:
  inline static const QString kManageButtonKey = QStringLiteral("btn_group_manage_set");

  explicit QuoteSelfSelectPage(QuoteSelfSelectViewModel& model, QWidget* parent = nullptr);

  void rebuild(QuoteSelfSelectViewModel& model);

  [[nodiscard]] ui::CustomTabBar* tabBar() const { return _tabs; }
  [[nodiscard]] ui::TabController* controller() const { return _controller; }
  [[nodiscard]] ui::GeneralIconButton* manageButton() const { return _manage; }
  [[nodiscard]] ui::RefreshLoadingButton* refreshButton() const { return _refresh; }
  [[nodiscard]] ui::TabBarView* pages() const { return _pages; }
  [[nodiscard]] const QList<int>& groupIds() const { return _ids; }
  // The table of a group, once its sub-tab was shown; null otherwise.
  [[nodiscard]] StockListContainer* listOf(int groupId) const;
  // Builds the pages again: counts how often the groups changed.
  [[nodiscard]] int pageBuilds() const { return _pageBuilds; }

protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  [[nodiscard]] QStringList names() const;
  void buildPages();

  QuoteSelfSelectViewModel& _model;
  QWidget* _header = nullptr;
  ui::CustomTabBar* _tabs = nullptr;
  ui::GeneralIconButton* _manage = nullptr;
  ui::RefreshLoadingButton* _refresh = nullptr;
  QPointer<ui::TabController> _controller;
  QPointer<ui::TabBarView> _pages;
  QList<int> _ids;
  QList<bool> _kinds;
  int _pageBuilds = 0;
};

}  // namespace qorvi::module::main
