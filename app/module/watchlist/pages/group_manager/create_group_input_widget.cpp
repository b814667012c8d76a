#include "app/module/watchlist/pages/group_manager/create_group_input_widget.h"

#include "app/module/watchlist/pages/group_manager/watchlist_group_manager_view_model.h"
#include "app/providers/l10n/l10n.h"
#include "app_theme/app_theme.h"
#include "async/spawn.h"

#include <QKeyEvent>
#include <QTimer>

namespace qorvi::module::watchlist {

CreateGroupInputWidget::CreateGroupInputWidget(WatchlistGroupManagerViewModel* model, QWidget* parent)
    : QLineEdit(parent), _model(model) {
  setObjectName(QStringLiteral("create_group_input"));
  setFixedHeight(24);
  QFont f = font();
  f.setPixelSize(12);
  setFont(f);
  setPlaceholderText(l10n::L10n{}.selfTab_groupManageDialogNewHint());
  const auto& c = theme::AppTheme::of(this).color();
  setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 4px; padding: 0 6px;"
                               " background: transparent; color: %2; }")
                    .arg(c.secondaryDivider.name(QColor::HexArgb), c.primaryText.name(QColor::HexArgb)));
  _forGroupId = WatchlistGroupManagerViewModel::kPlaceholderId;
  if (_model && _model->isEditing()) {
    setText(_model->store().editingGroup.value()->groupName());
    _forGroupId = _model->store().editingGroup.value()->groupId;
  }
}

void CreateGroupInputWidget::commit() {
  if (_committed || !_model) return;
  _committed = true;
  // Only the row it was made for: a late focus change never names another.
  const bool creating = _forGroupId == WatchlistGroupManagerViewModel::kPlaceholderId;
  if (creating ? !_model->store().isCreating.value() || _model->isEditing()
               : !(_model->isEditing() && _model->store().editingGroup.value()->groupId == _forGroupId)) {
    return;
  }
  async::spawn(_model->commitName(text()));
}

void CreateGroupInputWidget::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  commit();
}

void CreateGroupInputWidget::keyPressEvent(QKeyEvent* event) {
  // Enter ends the input as leaving the field does.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    commit();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void CreateGroupInputWidget::showEvent(QShowEvent* event) {
  QLineEdit::showEvent(event);
  QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
}

}  // namespace qorvi::module::watchlist
