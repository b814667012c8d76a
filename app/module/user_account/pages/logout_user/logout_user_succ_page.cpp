#include "app/module/user_account/pages/logout_user/logout_user_succ_page.h"

#include "app/config/deployment_settings.h"
#include "app/module/utils/base/jump_to_target.h"
#include "app/module/utils/base/phone_string.h"
#include "app/module/utils/user_account/logout_internet_user_window.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/dialog/desktop_dialog.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/fonts.h"
#include "app_theme/logout_user_style.h"
#include "async/spawn.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <exception>

namespace qorvi::module::user_account {

namespace {

using Value = config::DeploymentSettings::Value;

theme::LogoutUserSuccStyle logoutSuccStyleOf(const QWidget* w) { return theme::logoutUserStyles(theme::AppTheme::of(w)).success; }

QLabel* logoutSuccLabel(const QString& text, int pixelSize, int weight, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  label->setFont(theme::pcThemedFont(theme::TextStyle{.pixelSize = pixelSize, .weight = weight}).font(label->font()));
  return label;
}

void logoutSuccColour(QLabel* label, const QColor& color) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
}

QCoro::Task<void> openPhone(QUrl url) {
  try {
    QCoro::Task<bool> asking = canLaunchUrl(url);
    if (!co_await std::move(asking)) {
      app_core::QORVLog::debug(QStringLiteral("跳转失败: ") + url.toString());
      co_return;
    }
    QCoro::Task<bool> opening = launchUrl(url);
    if (!co_await std::move(opening)) app_core::QORVLog::debug(QStringLiteral("跳转失败: ") + url.toString());
  } catch (const std::exception& e) {
    app_core::QORVLog::debug(QStringLiteral("跳转失败: ") + QString::fromUtf8(e.what()));
  }
}

QCoro::Task<void> backToLogin() {
  try {
    QCoro::Task<Json> asked = LogoffInternetUserWindowMethods::unRegisterLocalAndBackToLogin();
    (void)co_await std::move(asked);
  } catch (const std::exception& e) {
    app_core::QORVLog::warning(QStringLiteral("log-off: the local sign-out did not run: ") +
                               QString::fromUtf8(e.what()));
  }
}

// The 48 x 48 success picture.
class SuccessPicture final : public QWidget {
public:
  explicit SuccessPicture(int size, QWidget* parent) : QWidget(parent) { setFixedSize(size, size); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    static const QImage picture(QStringLiteral(":/assets/images/ipo_commit_success.png"));
    p.drawImage(QRectF(rect()), picture);
  }
};

}  // namespace

QString LogoutUserSuccPage::telLink(const QString& number) { return module::telLink(number); }

LogoutUserSuccPage::LogoutUserSuccPage(QWidget* parent, std::function<void()> onDone)
    : QWidget(parent), _onDone(std::move(onDone)) {
  setObjectName(QStringLiteral("logoutUserSuccPage"));
  const theme::LogoutUserSuccStyle st = logoutSuccStyleOf(this);
  const l10n::L10n texts = l10n::L10n::of(this);
  const config::DeploymentSettings& settings = config::DeploymentSettings::shared();
  _hongKongNumber = settings.value(Value::customerServicePhone);
  _mainlandNumber = settings.value(Value::contactMainlandPhone);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(st.padding, st.padding, st.padding, st.padding);
  row->setSpacing(st.imageGap);
  auto* picture = new SuccessPicture(st.image, this);
  row->addWidget(picture, 0, Qt::AlignTop);
  auto* column = new QVBoxLayout();
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  _title = logoutSuccLabel(texts.title_logout_succ(), st.titlePixelSize, st.titleWeight, this);
  column->addWidget(_title);
  column->addSpacing(st.afterTitle);
  for (const QString& line : {texts.title_contact_manager(), texts.title_contact_hot_line()}) {
    QLabel* label = logoutSuccLabel(line, st.textPixelSize, 400, this);
    column->addWidget(label);
    column->addSpacing(st.afterLine);
    _lines << label;
  }
  _hongKong = logoutSuccLabel(texts.title_hk_hot_line() + _hongKongNumber, st.textPixelSize, 400, this);
  _hongKong->setObjectName(QStringLiteral("logoutSuccHongKong"));
  column->addWidget(_hongKong);
  column->addSpacing(st.afterLine);
  _mainland = logoutSuccLabel(texts.title_main_land_hot_line() + _mainlandNumber, st.textPixelSize, 400, this);
  _mainland->setObjectName(QStringLiteral("logoutSuccMainland"));
  column->addWidget(_mainland);
  column->addSpacing(st.beforeButton);
  for (QLabel* phone : {_hongKong, _mainland}) {
    phone->setCursor(Qt::PointingHandCursor);
    phone->installEventFilter(this);
  }
  ui::QORVButton::Options o;
  o.text = texts.i_know();
  o.textColor = ui::ThemedColor::rule([](const theme::AppTheme& t) { return logoutUserStyles(t).success.buttonFg; });
  o.backgroundColor =
      ui::ThemedColor::rule([](const theme::AppTheme& t) { return logoutUserStyles(t).success.buttonBg; });
  o.border = ui::QORVButton::Border{
      .color = ui::ThemedColor::rule([](const theme::AppTheme& t) { return logoutUserStyles(t).success.buttonBorderFg; }),
      .width = st.buttonBorder};
  o.fontSize = st.buttonPixelSize;
  o.fontWeight = st.buttonWeight;
  o.width = st.buttonWidth;
  o.height = st.buttonHeight;
  o.radius = st.buttonRadius;
  o.onTap = [this] { done(); };
  _done = new ui::QORVButton(std::move(o), this);
  _done->setObjectName(QStringLiteral("logoutSuccDone"));
  column->addWidget(_done, 0, Qt::AlignRight);
  column->addStretch(1);
  row->addLayout(column, 1);

  applyTheme();
  theme::AppTheme::watch(this, [this](theme::AppTheme&) { applyTheme(); });
}

QStringList LogoutUserSuccPage::texts() const {
  QStringList out{_title->text()};
  for (const QLabel* line : _lines) out << line->text();
  out << _hongKong->text() << _mainland->text();
  return out;
}

void LogoutUserSuccPage::done() {
  // One close and one sign-out, however often the button is pressed.
  if (_closing) return;
  _closing = true;
  std::function<void()> then = _onDone;
  if (std::optional<ui::DesktopDialogControl> dialog = ui::DesktopDialogControl::of(this); dialog && dialog->dialog()) {
    dialog->pop();
  }
  if (then) {
    then();
  } else {
    async::spawn(backToLogin());
  }
}

bool LogoutUserSuccPage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    if (watched == _hongKong) async::spawn(openPhone(QUrl(telLink(_hongKongNumber))));
    if (watched == _mainland) async::spawn(openPhone(QUrl(telLink(_mainlandNumber))));
  }
  return QWidget::eventFilter(watched, event);
}

void LogoutUserSuccPage::applyTheme() {
  const theme::LogoutUserSuccStyle st = logoutSuccStyleOf(this);
  logoutSuccColour(_title, st.titleFg);
  for (QLabel* line : _lines) logoutSuccColour(line, st.textFg);
  logoutSuccColour(_hongKong, st.textFg);
  logoutSuccColour(_mainland, st.textFg);
  update();
}

void LogoutUserSuccPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), logoutSuccStyleOf(this).bg);
}

}  // namespace qorvi::module::user_account
