#include "app/module/user_account/pages/user_login/login_page_parts.h"

#include "app/core/controller/app_controller.h"
#include "app/module/utils/base/formatter.h"
#include "app/module/utils/user_account/validator.h"
#include "app/widgets/button/general_icon_button.h"
#include "app/widgets/text_field/general_text_form_field.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QLabel>

namespace qorvi::module::user_account {

const theme::UserLoginPageStyle& loginPageStyle(const QWidget* widget) {
  return theme::AppTheme::of(widget).styles().userLoginPage;
}

QLabel* loginTextLine(const QString& text, int pixelSize, const QColor& color, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  return label;
}

ui::GeneralIconButton* phoneClearButton(std::function<void()> onPressed, QWidget* parent) {
  const theme::UserLoginPageStyle& st = loginPageStyle(parent);
  return new ui::GeneralIconButton({.iconSize = qreal(st.clearSize),
                                    .padding = st.clearPadding,
                                    .icon = {.glyph = theme::glyph::close},
                                    .color = ui::ThemedColor::rule([](const theme::AppTheme& t) {
                                      return t.styles().userLoginPage.markFg;
                                    }),
                                    .onPressed = std::move(onPressed)},
                                   parent);
}

ui::GeneralTextFormField* regionPhoneField(const providers::NationCodeListElement& region, const QString& hint,
                                           QWidget* prefix, QWidget* clear,
                                           std::function<void(const QString&)> onChanged, QWidget* parent) {
  const theme::UserLoginPageStyle& st = loginPageStyle(parent);
  ui::GeneralTextFormField::Options options;
  options.hint = hint;
  options.textStyle.pixelSize = st.inputPixelSize;
  options.hintStyle.pixelSize = st.inputPixelSize;
  options.leading = prefix;
  options.trailing = clear;
  options.autofocus = true;
  options.inputHints = Qt::ImhDialableCharactersOnly;
  options.formatters = suggestionFormattersByRegion(region);
  options.validator = [rule = phoneValidatorByRegion(region)](const QString& text) { return rule(text); };
  options.onChanged = std::move(onChanged);
  auto* field = new ui::GeneralTextFormField(std::move(options), parent);
  field->setFixedHeight(st.inputHeight);
  return field;
}

QCoro::Task<std::optional<providers::NationCodeListElement>> pickRegionFromList(
    providers::NationCodeListElement current) {
  controller::AppController* app = controller::AppController::instance();
  if (!app) co_return std::nullopt;
  QCoro::Task<QVariant> shown =
      app->push(QStringLiteral("userAccount/region_list"),
                controller::RouteArguments(QVariantMap{{QStringLiteral("region"), QVariant::fromValue(current)}}));
  const QVariant picked = co_await std::move(shown);
  if (picked.metaType() != QMetaType::fromType<providers::NationCodeListElement>()) co_return std::nullopt;
  co_return picked.value<providers::NationCodeListElement>();
}

}  // namespace qorvi::module::user_account
