// The one-line input of a new group's name or of a rename, 24 high, focused
// when shown, hint "最多16个字". Losing the focus commits the text through
// the group-manager view model (once).
#pragma once

#include <QLineEdit>
#include <QPointer>

namespace qorvi::module::watchlist {

class WatchlistGroupManagerViewModel;

class CreateGroupInputWidget final : public QLineEdit {
  Q_OBJECT

public:
  explicit CreateGroupInputWidget(WatchlistGroupManagerViewModel* model, QWidget* parent = nullptr);

  // Commits now, as losing the focus does.
  void commit();
  [[nodiscard]] bool committed() const { return _committed; }
  // The row went: whatever reaches this input from now on commits nothing.
  void retire() { _committed = true; }

protected:
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  QPointer<WatchlistGroupManagerViewModel> _model;
  bool _committed = false;
  // The row it names: the group being renamed, or the new-group row.
  int _forGroupId = 0;
};

}  // namespace qorvi::module::watchlist
