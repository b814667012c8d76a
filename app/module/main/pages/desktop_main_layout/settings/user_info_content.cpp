#include "app/module/main/pages/desktop_main_layout/settings/user_info_content.h"

#include "app/config/statistic/self_select_tab_event.h"
#include "app/module/main/pages/desktop_main_layout/settings/change_nickname_input_widget.h"
#include "app/module/main/pages/desktop_main_layout/settings/settings_tap_label.h"
#include "app/module/main/pages/desktop_main_layout/settings/settings_view_model.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/user_manager.h"
#include "app/widgets/controls/redirodoro_glyph.h"
#include "app/widgets/image_loader/image_loader.h"
#include "app/widgets/image_loader/image_icons.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "async/spawn.h"
#include "state/provider_scope.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::module::main {

namespace {

const theme::SettingsInfoStyle& userInfoStyleOf(const QWidget* widget) {
  return theme::AppTheme::of(widget).styles().settingsInfo;
}

QLabel* textLabel(const QString& text, const QColor& color, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont f = label->font();
  f.setPixelSize(userInfoStyleOf(parent).fontPixelSize);
  label->setFont(f);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  return label;
}

// A row of the given height: the label, then `value` filling the rest (a
// value of fixed size starts where the others do, centred in the height).
QWidget* infoRow(const QString& label, QWidget* value, int height, QWidget* parent) {
  const theme::SettingsInfoStyle& style = userInfoStyleOf(parent);
  auto* row = new QWidget(parent);
  row->setFixedHeight(height);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(style.pagePaddingLeft, 0, style.pagePaddingLeft, 0);
  layout->setSpacing(0);
  QLabel* title = textLabel(label, style.labelFg, row);
  title->setFixedWidth(style.labelWidth);
  layout->addWidget(title);
  value->setParent(row);
  const bool fixed = value->minimumSize() == value->maximumSize();
  layout->addWidget(value, 1, fixed ? Qt::AlignLeft | Qt::AlignVCenter : Qt::Alignment());
  return row;
}

class EditGlyph final : public QWidget {
public:
  EditGlyph(std::function<void()> onTap, QWidget* parent) : QWidget(parent), _onTap(std::move(onTap)) {
    setObjectName(QStringLiteral("editNickname"));
    setCursor(Qt::PointingHandCursor);
    const int side = userInfoStyleOf(this).editGlyphPixelSize + 4;
    setFixedSize(side, side);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const theme::SettingsInfoStyle& style = userInfoStyleOf(this);
    ui::paintRedirodoroGlyph(painter, QRectF(rect()), ui::redirodoro::edit, style.editGlyphPixelSize, style.labelFg);
  }
  void mouseReleaseEvent(QMouseEvent*) override {
    if (_onTap) _onTap();
  }

private:
  std::function<void()> _onTap;
};

}  // namespace

SettingAvatar::SettingAvatar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("settingAvatar"));
  const int side = userInfoStyleOf(this).avatarSize;
  setFixedSize(side, side);
}

void SettingAvatar::setSource(const QString& url) {
  if (url == _source) return;
  _source = url;
  delete _picture.data();
  if (url.isEmpty()) {
    update();
    return;
  }
  _picture = image::ImageLoader::circle(url, this);
  update();
}

bool SettingAvatar::showsPicture() const {
  auto* picture = qobject_cast<image::BaseIcon*>(_picture.data());
  return picture && picture->isReady();
}

void SettingAvatar::paintEvent(QPaintEvent*) {
  if (showsPicture()) return;
  QPainter painter(this);
  const theme::SettingsInfoStyle& style = userInfoStyleOf(this);
  ui::paintRedirodoroGlyph(painter, QRectF(rect()), ui::redirodoro::avatar, style.avatarSize, style.labelFg);
}

UserInfoContent::UserInfoContent(QWidget* parent, SettingsViewModel* model, Unregister unregister)
    : QWidget(parent), _model(model), _unregister(std::move(unregister)) {
  setObjectName(QStringLiteral("userInfoContent"));
  if (!_model && parent) _model = state::maybeRead<SettingsViewModel>(parent);
  if (!_unregister) {
    _unregister = [](QWidget* context) { async::spawn(providers::UserManager::userUnregister(context)); };
  }
  const theme::SettingsInfoStyle& style = userInfoStyleOf(this);
  const l10n::L10n l10n = l10n::L10n::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  _avatar = new SettingAvatar(this);
  column->addWidget(infoRow(l10n.setting_info_avatar(), _avatar, style.avatarRowHeight, this));

  _nicknameCell = new QWidget(this);
  auto* nicknameLayout = new QHBoxLayout(_nicknameCell);
  nicknameLayout->setContentsMargins(0, 0, 0, 0);
  _nickname = textLabel(QString(), style.textFg, _nicknameCell);
  nicknameLayout->addWidget(_nickname, 1);
  _edit = new EditGlyph(
      [this] {
        if (_model) _model->setEditingNickname(true);
      },
      _nicknameCell);
  nicknameLayout->addWidget(_edit);
  column->addWidget(infoRow(l10n.setting_info_nickname(), _nicknameCell, style.rowHeight, this));

  _mobile = textLabel(QString(), style.textFg, this);
  column->addWidget(infoRow(l10n.setting_info_mobile(), _mobile, style.rowHeight, this));
  _uid = textLabel(QString(), style.textFg, this);
  column->addWidget(infoRow(QStringLiteral("UID"), _uid, style.rowHeight, this));

  auto* link = new SettingsTapLabel(l10n.setting_delete_account_uid(), [this] {
    _unregister(this);
    (void)config::statistic::SelfSelectTabEvent::logoffUser().report();
  });
  QFont f = link->font();
  f.setPixelSize(style.fontPixelSize);
  link->setFont(f);
  QPalette palette = link->palette();
  palette.setColor(QPalette::WindowText, style.linkFg);
  link->setPalette(palette);
  _unregisterLink = link;
  column->addWidget(infoRow(l10n.setting_delete_account(), link, style.rowHeight, this));
  column->addStretch(1);

  if (_model) connect(_model, &state::ChangeNotifier::changed, this, &UserInfoContent::refresh);
  refresh();
}

void UserInfoContent::refresh() {
  const QString dashes = QStringLiteral("--");
  _avatar->setSource(_model ? _model->avatar() : QString());
  _nickname->setText(_model ? _model->userName() : dashes);
  _mobile->setText(_model ? _model->mobileNo() : dashes);
  _uid->setText(_model ? _model->uid() : dashes);
  const bool editing = _model && _model->isEditingNickname();
  if (editing && !_input) {
    _input = new ChangeNicknameInputWidget(*_model, _nicknameCell);
    static_cast<QHBoxLayout*>(_nicknameCell->layout())->insertWidget(0, _input, 1);
    _nickname->hide();
    _input->show();
  } else if (!editing && _input) {
    ChangeNicknameInputWidget* input = _input.data();
    _input = nullptr;
    input->hide();
    input->deleteLater();
    _nickname->show();
  }
}

}  // namespace qorvi::module::main
