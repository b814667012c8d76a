// The side bar: the logo, the eight page tabs (clicks and hot keys switch the
// page area), a free gap and the bottom entries. The tabs follow the
// navigator's active key, whoever changes it.
#pragma once

#include "streams/subscription.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

namespace qorvi::main_layout {
class MainLayoutNavigator;
}
namespace qorvi::l10n {
class L10n;
}

namespace qorvi::module::main {

class SideBarTabs;

// One page tab.
struct _BarItem {
  QString iconAsset;
  std::function<QString(const l10n::L10n&)> labelBuilder;
  QString barKey;
  QString hotKeyType;
};

// The eight tabs in the side bar's key order.
[[nodiscard]] const std::vector<_BarItem>& sideBarItems();

class SideBarContainer final : public QWidget {
  Q_OBJECT

public:
  // Runs on every new active key while a side bar lives (the account assets
  // and the notices are refreshed there); the composition root adds them.
  using BarKeyHook = std::function<void(const QString& barKey)>;
  static void addBarKeyHook(BarKeyHook hook);
  static void resetBarKeyHooksForTesting();

  // `bottomEntries`: the bottom group, top to bottom (each 30 high).
  SideBarContainer(main_layout::MainLayoutNavigator& navigator, QWidget* logo, std::vector<QWidget*> bottomEntries,
                   QWidget* parent = nullptr);

  [[nodiscard]] SideBarTabs& tabs() const { return *_tabs; }

  // A tab's tap: switches to `barKey` and reports it, unless it is active.
  void onTap(const QString& barKey);
  // "toNextTab" / "toPreTab".
  void onBarHotKey(const QString& id);

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  main_layout::MainLayoutNavigator& _navigator;
  SideBarTabs* _tabs;
  QWidget* _logoBlock;
  QWidget* _bottom;
  streams::Subscription _keySubscription;
};

// The tab column, painted: icon (and label) per tab, spread over its height.
class SideBarTabs final : public QWidget {
  Q_OBJECT

public:
  SideBarTabs(main_layout::MainLayoutNavigator& navigator, std::function<void(const QString&)> onTap,
              QWidget* parent = nullptr);

  void setShowLabels(bool show);
  [[nodiscard]] bool showLabels() const { return _showLabels; }
  // The box of tab `index` (its icon and label).
  [[nodiscard]] QRect tabRect(int index) const;
  [[nodiscard]] int tabAt(QPoint point) const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  main_layout::MainLayoutNavigator& _navigator;
  std::function<void(const QString&)> _onTap;
  bool _showLabels = true;
  int _hovered = -1;
};

}  // namespace qorvi::module::main
