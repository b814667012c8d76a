// The drop-down at the end of the group tab bar, shown while the tabs do not
// fit: a menu of every group with its count, the current tab's group marked;
// choosing one moves the tab bar and the page to it. Reads the nearest
// WatchStocksViewModel, so the menu always lists the groups and the tab as
// they are when it opens.
#pragma once

#include <QPointer>
#include <QWidget>

namespace qorvi::menu {
class MenuDialogContainer;
}

namespace qorvi::module::watchlist {

class WatchStocksViewModel;

class GroupOpenButton final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kGlyphSize = 9;
  static constexpr int kWidth = 20;
  static constexpr int kHeight = 32;

  explicit GroupOpenButton(QWidget* parent = nullptr);

  [[nodiscard]] menu::MenuDialogContainer* trigger() const { return _trigger; }
  // The menu entries as they stand now.
  void refreshItems();
  [[nodiscard]] WatchStocksViewModel* model() const;

protected:
  bool event(QEvent* event) override;

private:
  menu::MenuDialogContainer* _trigger = nullptr;
  QPointer<WatchStocksViewModel> _model;
  QMetaObject::Connection _listening;
};

}  // namespace qorvi::module::watchlist
