#include "app/module/user_account/pages/user_login/login_page_parts.h"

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

}  // namespace qorvi::module::user_account
