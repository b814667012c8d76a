#include "app/widgets/dialog/relogin_dialog.h"

#include "app/widgets/dialog/dialog_text.h"
#include "app/widgets/dialog/qorv_dialog.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app/widgets/layout/qorv_icon.h"
#include "app_theme/veil_style.h"

#include <QHBoxLayout>

namespace qorvi::ui {

namespace {

// The glyph and the bold title on one line.
QWidget* glyphTitle(const core::ReloginDialogSpec& spec) {
  auto* row = new QWidget();
  row->setObjectName(QStringLiteral("reloginTitle"));
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  auto* icon = new QORVIcon(IconData{.codePoint = spec.glyph}, ThemedColor::named(theme::ColorType::primaryText), 18);
  icon->setObjectName(QStringLiteral("reloginGlyph"));
  layout->addWidget(icon);
  auto* title = new DialogText(spec.title, theme::TextStyle{.pixelSize = 16, .weight = spec.boldTitle ? 700 : 500},
                               ThemedColor::named(theme::ColorType::primaryText));
  title->setObjectName(QStringLiteral("reloginTitleText"));
  layout->addWidget(title, 1);
  return row;
}

// The dialog pops with true only from its button.
QCoro::Task<core::ReloginDialogClose> closedBy(QCoro::Task<QVariant> shown) {
  const QVariant result = co_await std::move(shown);
  co_return result.toBool() ? core::ReloginDialogClose::button : core::ReloginDialogClose::dismissed;
}

}  // namespace

QWidget* buildReloginDialog(const core::ReloginDialogSpec& spec, QWidget* parent, std::function<void()> onButton) {
  QORVDialogOptions options;
  options.width = 400;
  options.bottomMargin = 100;
  options.showCancel = false;
  options.showClose = true;
  options.type = spec.typeNone ? DialogActionType::none : DialogActionType::tips;
  if (spec.glyph != 0) {
    options.titleChild = glyphTitle(spec);
  } else {
    options.title = spec.title;
  }
  if (!spec.content.isEmpty()) {
    options.content = spec.content.join(QLatin1Char('\n'));
  }
  options.actions.push_back(new QORVDialogAction(QORVDialogAction::Options{
      .type = QORVDialogActionType::primary, .text = spec.buttonText, .onPressed = std::move(onButton), .autofocus = true}));
  auto* dialog = new QORVDialog(std::move(options), parent);
  dialog->setObjectName(QStringLiteral("reloginDialog"));
  return dialog;
}

QCoro::Task<core::ReloginDialogClose> showReloginDialog(core::ReloginDialogSpec spec) {
  ShowDialogOptions options;
  options.barrierDismissible = false;
  options.name = QStringLiteral("relogin_dialog");
  if (spec.darkBarrier) {
    options.barrierColor = theme::veilStyle().reloginBarrier;
  }
  DialogBuilder builder = [spec](QWidget* parent, DialogContext dialog) -> QWidget* {
    return buildReloginDialog(spec, parent, [spec, dialog] {
      if (spec.onButtonBeforeClose) spec.onButtonBeforeClose();
      dialog.pop(QVariant(true));
    });
  };
  return closedBy(showDialog(nullptr, std::move(builder), std::move(options)));
}

}  // namespace qorvi::ui
