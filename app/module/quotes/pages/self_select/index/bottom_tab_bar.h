// The tab strip of the self-select centre's bottom area: "成分股" (and "轮证")
// for an index or plate, else "资金流向", "轮证" when shown, "新闻", "公告",
// "研报". A new tab controller is made when the kind of security changes; a
// language switch relabels the tabs.
#pragma once

#include "state/watch.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace qorvi::ui {
class CustomTabBar;
class TabController;
}  // namespace qorvi::ui

namespace qorvi::module::quotes {

class BottomTabBar final : public QWidget {
  Q_OBJECT

public:
  BottomTabBar(std::function<void(int index)> onChange, bool showWarrant, QWidget* parent = nullptr);
  ~BottomTabBar() override;

  // The labels for the held kind of security.
  [[nodiscard]] QStringList tabs() const;
  [[nodiscard]] static QStringList tabs(bool indexOrPlate, bool showWarrant, const QWidget* context);
  [[nodiscard]] bool isIndexOrPlate() const { return _indexOrPlate; }
  [[nodiscard]] ui::TabController* controller() const { return _controller; }
  [[nodiscard]] ui::CustomTabBar* bar() const { return _bar; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void follow();
  void initTabController();

  std::function<void(int)> _onChange;
  bool _showWarrant;
  bool _indexOrPlate = false;
  bool _started = false;
  ui::TabController* _controller = nullptr;
  ui::CustomTabBar* _bar = nullptr;
  state::WatchHandle _currentWatch;
  state::WatchHandle _localeWatch;
};

}  // namespace qorvi::module::quotes
