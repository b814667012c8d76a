#include "app/module/main/pages/desktop_main_layout/hot_key_setting/hot_key_dialogs.h"

#include "app/module/main/pages/desktop_main_layout/hot_key_setting/hot_key_catalogue.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/dialog/qorv_dialog.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app_theme/settings_style.h"
#include "async/spawn.h"

#include <QFont>
#include <QLabel>

namespace qorvi::module::main {

namespace {

const QString kOpenQuote = QStringLiteral("\u201C");
const QString kCloseQuote = QStringLiteral("\u201D");

QLabel* dialogText(const QString& text, int pixelSize, QWidget* parent = nullptr) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  font.setWeight(QFont::Medium);
  label->setFont(font);
  return label;
}

// The common frame of both dialogs around one primary action.
ui::QORVDialogOptions tipsDialog(const l10n::L10n& t, QWidget* title, ui::DialogContext dialog,
                                 std::function<void()> onPressed, bool showCancel) {
  const theme::HotKeyPageStyle style;
  ui::QORVDialogOptions options;
  options.type = ui::DialogActionType::tips;
  options.width = style.dialogMaxWidth;
  options.bottomMargin = style.dialogBottomMargin;
  options.showClose = true;
  options.showCancel = showCancel;
  options.headerText = t.hotKeyAlert_tips();
  options.titleChild = title;
  options.actions.push_back(new ui::QORVDialogAction(ui::QORVDialogAction::Options{
      .type = ui::QORVDialogActionType::primary,
      .text = t.hotKeyAlert_ensure(),
      .onPressed =
          [dialog, onPressed = std::move(onPressed)] {
            dialog.pop();
            if (onPressed) onPressed();
          },
      .width = static_cast<qreal>(style.dialogActionWidth),
      .autofocus = true}));
  return options;
}

}  // namespace

ConflictTipTexts conflictTipTexts(const std::optional<hot_keys::HotKey>& repeatedHotKey, const QWidget* context) {
  const l10n::L10n t = l10n::L10n::of(context);
  if (!repeatedHotKey || !repeatedHotKey->keyCode()) {
    return {t.hotKeyAlert_hotkey_conflict(), t.hotKeyAlert_hotkey_system_conflict()};
  }
  const QString label = repeatedHotKey->keyLabel().value_or(QString());
  return {t.hotKeyAlert_hotkey() + kOpenQuote + label + kCloseQuote + t.hotKeyAlert_not_effective(),
          t.hotKeyAlert_current_hotkey_not_effective() + kOpenQuote +
              HotKeyCatalogue::nameText(repeatedHotKey->id(), context) + kCloseQuote +
              t.hotKeyAlert_current_s_hotkey()};
}

void ConflictTipDialogController::show(QWidget* context, const std::optional<hot_keys::HotKey>& repeatedHotKey) {
  const ConflictTipTexts texts = conflictTipTexts(repeatedHotKey, context);
  const l10n::L10n t = l10n::L10n::of(context);
  const theme::HotKeyPageStyle style;
  async::spawn(ui::showDialog(
      context,
      [t, texts, style](QWidget* parent, ui::DialogContext dialog) -> QWidget* {
        ui::QORVDialogOptions options =
            tipsDialog(t, dialogText(texts.title, style.dialogTitlePixelSize), dialog, {}, false);
        options.contentChild = dialogText(texts.content, style.dialogContentPixelSize);
        auto* shown = new ui::QORVDialog(std::move(options), parent);
        shown->setObjectName(QStringLiteral("hotKeyConflictDialog"));
        return shown;
      },
      ui::ShowDialogOptions{.barrierDismissible = false, .name = QStringLiteral("hotKeyConflictDialog")}));
}

void ResetConfirmDialogController::show(QWidget* context, std::function<void()> onConfirm) {
  const l10n::L10n t = l10n::L10n::of(context);
  const theme::HotKeyPageStyle style;
  async::spawn(ui::showDialog(
      context,
      [t, style, onConfirm = std::move(onConfirm)](QWidget* parent, ui::DialogContext dialog) -> QWidget* {
        ui::QORVDialogOptions options = tipsDialog(
            t, dialogText(t.hotKeyAlert_default_value(), style.dialogTitlePixelSize), dialog, onConfirm, true);
        auto* shown = new ui::QORVDialog(std::move(options), parent);
        shown->setObjectName(QStringLiteral("hotKeyResetDialog"));
        return shown;
      },
      ui::ShowDialogOptions{.barrierDismissible = false, .name = QStringLiteral("hotKeyResetDialog")}));
}

}  // namespace qorvi::module::main
