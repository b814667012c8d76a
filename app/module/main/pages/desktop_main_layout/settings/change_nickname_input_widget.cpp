#include "app/module/main/pages/desktop_main_layout/settings/change_nickname_input_widget.h"

#include "app/config/statistic/self_select_tab_event.h"
#include "app/module/main/pages/desktop_main_layout/settings/settings_view_model.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "async/lifetime.h"
#include "async/spawn.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

namespace qorvi::module::main {

namespace {

QCoro::Task<void> sendNickname(SettingsViewModel& model, QString nickname, QString success, QString failure) {
  QCoro::Task<bool> sending = model.updateNickname(std::move(nickname));
  const bool changed = co_await std::move(sending);
  ui::QORVLoading::showToast(changed ? success : failure);
}

}  // namespace

ChangeNicknameInputWidget::ChangeNicknameInputWidget(SettingsViewModel& model, QWidget* parent)
    : QLineEdit(parent), _model(model), _initial(model.userName()) {
  setObjectName(QStringLiteral("changeNicknameInput"));
  const theme::SettingsInfoStyle& style = theme::AppTheme::of(this).styles().settingsInfo;
  setPlaceholderText(l10n::L10n::of(this).mineInfo_rowTitleNick());
  setText(_initial);
  QFont f = font();
  f.setPixelSize(style.fontPixelSize);
  setFont(f);
  setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 2px; color: %2; background: transparent; }")
                    .arg(style.fieldBorder.name(QColor::HexArgb), style.textFg.name(QColor::HexArgb)));
  connect(this, &QLineEdit::returnPressed, this, &ChangeNicknameInputWidget::commit);
  // Presses go to the widget under the pointer, which need not take the
  // focus: the field watches them while it lives.
  qApp->installEventFilter(this);
}

bool ChangeNicknameInputWidget::event(QEvent* event) {
  // Tab ends the editing even where nothing else in the window takes the focus.
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
      commit();
      return true;
    }
  }
  return QLineEdit::event(event);
}

bool ChangeNicknameInputWidget::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && isVisible()) {
    auto* target = qobject_cast<QWidget*>(watched);
    if (target && target->window() == window() && target != this && !isAncestorOf(target)) commit();
  }
  return QLineEdit::eventFilter(watched, event);
}

void ChangeNicknameInputWidget::showEvent(QShowEvent* event) {
  QLineEdit::showEvent(event);
  QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
}

void ChangeNicknameInputWidget::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  commit();
}

void ChangeNicknameInputWidget::commit() {
  if (_sending) return;
  // A user without a nickname shows "--": leaving it so changes nothing.
  if (text() == _initial) {
    _model.setEditingNickname(false);
    return;
  }
  _sending = true;
  (void)config::statistic::SelfSelectTabEvent::changeUsername().report();
  const l10n::L10n l10n = l10n::L10n::of(this);
  async::spawn(sendNickname(_model, text(), l10n.mineInfo_toastEditNickSuccess(), l10n.mineInfo_toastEditNickFailed()));
}

}  // namespace qorvi::module::main
