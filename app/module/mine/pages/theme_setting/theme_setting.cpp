#include "app/module/mine/pages/theme_setting/theme_setting.h"

#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/theme/theme_window_events.h"
#include "app/widgets/button/checker.h"
#include "app/widgets/layout/general_scaffold.h"
#include "app/widgets/switch/qorv_switch.h"
#include "app/widgets/text/text_common.h"
#include "app_theme/app_theme.h"
#include "app_theme/tab_layout_pages_style.h"
#include "app_theme/theme_preferences.h"
#include "app_theme/themes.h"
#include "async/spawn.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qorvi::module::mine {

namespace {

const theme::ThemeSettingStyle& pageStyle() {
  static const theme::ThemeSettingStyle s;
  return s;
}

}  // namespace

ThemeOption::ThemeOption(const theme::ThemeType& type, std::function<void()> onPressed, QWidget* parent)
    : QWidget(parent), _type(type), _onPressed(std::move(onPressed)), _picture(picturePath(type)) {
  setObjectName(QStringLiteral("themeOption_") + type.name());
  setCursor(Qt::PointingHandCursor);
  const theme::ThemeSettingStyle& s = pageStyle();
  _caption = new QWidget(this);
  auto* line = new QHBoxLayout(_caption);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(s.checkGap);
  _checker = new ui::Checker(isCurrent(), {}, s.checkSize, _caption);
  line->addWidget(_checker);
  line->addWidget(new ui::TextCommon(type.name(), s.captionPx, ui::ThemedColor::named(theme::ColorType::primaryText),
                                     _caption));
  // Presses on the caption belong to the card.
  _caption->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString ThemeOption::picturePath(const theme::ThemeType& type) {
  return QStringLiteral(":/assets/images/theme_setting_") + type.name() + QStringLiteral(".png");
}

bool ThemeOption::isCurrent() const { return &theme::AppTheme::of(this).themeType() == &_type; }

QRect ThemeOption::pictureRect() const {
  const int captionHeight = _caption->sizeHint().height();
  return QRect(0, 0, width(), std::max(0, height() - pageStyle().pictureGap - captionHeight));
}

void ThemeOption::refresh() { _checker->setValue(isCurrent()); }

void ThemeOption::resizeEvent(QResizeEvent*) {
  const QSize caption = _caption->sizeHint();
  _caption->setGeometry((width() - caption.width()) / 2, height() - caption.height(), caption.width(),
                        caption.height());
  _scaled = QPixmap();
}

void ThemeOption::paintEvent(QPaintEvent*) {
  const QRect box = pictureRect();
  if (_picture.isNull() || box.isEmpty()) return;
  const qreal dpr = devicePixelRatioF();
  if (_scaled.isNull()) {
    // Scaled to cover the box, cut to it around the middle.
    const QSize device = box.size() * dpr;
    const QPixmap covering = _picture.scaled(device, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    _scaled = covering.copy((covering.width() - device.width()) / 2, (covering.height() - device.height()) / 2,
                            device.width(), device.height());
    _scaled.setDevicePixelRatio(dpr);
  }
  QPainter(this).drawPixmap(box.topLeft(), _scaled);
}

void ThemeOption::mousePressEvent(QMouseEvent* event) {
  _down = event->button() == Qt::LeftButton;
  event->accept();
}

void ThemeOption::mouseReleaseEvent(QMouseEvent* event) {
  const bool press = _down && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  _down = false;
  if (press && _onPressed) _onPressed();
}

ThemeSetting::ThemeSetting(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("themeSetting"));
  ui::GeneralScaffold::Options frame;
  frame.title = l10n::L10n::of(this).settingCell_theme();
  frame.showDivider = true;
  _scaffold = new ui::GeneralScaffold(buildBody(), std::move(frame), this);
  auto* fill = new QVBoxLayout(this);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(_scaffold);
  theme::AppTheme::watch(this, [this](theme::AppTheme&) {
    for (ThemeOption* option : _options) option->refresh();
  });
  l10n::L10nProvider::shared().listen(this, [this] { retranslate(); });
  load();
}

void ThemeSetting::retranslate() {
  const l10n::L10n texts = l10n::L10n::of(this);
  if (auto* title = qobject_cast<ui::TextCommon*>(_scaffold->titleWidget())) title->setText(texts.settingCell_theme());
  _followLabel->setText(texts.settingCell_follow_system());
  _hint->setText(texts.settingCell_tips_follow_system());
}

theme::AppTheme& ThemeSetting::appTheme() const { return theme::AppTheme::of(this); }

QWidget* ThemeSetting::buildBody() {
  const theme::ThemeSettingStyle& s = pageStyle();
  const l10n::L10n texts = l10n::L10n::of(this);
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* cards = new QWidget(content);
  cards->setObjectName(QStringLiteral("themeCards"));
  cards->setFixedHeight(s.cardsHeight);
  auto* row = new QHBoxLayout(cards);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  for (const theme::ThemeType* type : theme::ThemeType::supportTheme()) {
    auto* option = new ThemeOption(
        *type, [this, type] { async::spawn(onOptionPressed(*type)); }, cards);
    _options.push_back(option);
    row->addWidget(option, 1);
  }
  column->addWidget(cards);
  column->addSpacing(s.afterCards);

  auto* follow = new QWidget(content);
  follow->setObjectName(QStringLiteral("followSystemRow"));
  follow->setFixedHeight(s.rowHeight);
  auto* line = new QHBoxLayout(follow);
  line->setContentsMargins(s.rowPadding, 0, s.rowPadding, 0);
  _followLabel = new ui::TextCommon(texts.settingCell_follow_system(), s.rowLabelPx,
                                    ui::ThemedColor::named(theme::ColorType::primaryText), follow);
  line->addWidget(_followLabel, 1);
  _switch = new ui::QORVSwitch(
      _isThemeFollowSystem, [this](bool value) { async::spawn(onFollowSystemChanged(value)); }, follow);
  line->addWidget(_switch);
  column->addWidget(follow);

  auto* hintBox = new QWidget(content);
  auto* hintLine = new QHBoxLayout(hintBox);
  hintLine->setContentsMargins(s.rowPadding, s.hintPaddingTop, s.rowPadding, 0);
  _hint = new ui::TextCommon(texts.settingCell_tips_follow_system(), s.hintPx,
                             ui::ThemedColor::named(theme::ColorType::remarksText), hintBox);
  _hint->setObjectName(QStringLiteral("followSystemHint"));
  hintLine->addWidget(_hint);
  column->addWidget(hintBox);
  column->addStretch(1);

  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setWidget(content);
  scroll->viewport()->setAutoFillBackground(false);
  content->setAutoFillBackground(false);
  return scroll;
}

void ThemeSetting::load() {
  _isThemeFollowSystem = theme::ThemePreferences::followSystem(appTheme().preferences());
  _switch->setValue(_isThemeFollowSystem);
}

QCoro::Task<void> ThemeSetting::onOptionPressed(const theme::ThemeType& type) {
  theme::AppTheme& theme = appTheme();
  if (&theme.themeType() == &type) co_return;
  QPointer<ThemeSetting> self(this);
  // Every window takes the kind, not only this one.
  co_await theme::ThemeWindowEvents::changeTheme(theme, type);
  if (!self) co_return;
  _isThemeFollowSystem = false;
  _switch->setValue(false);
  theme::ThemePreferences::saveFollowSystem(theme.preferences(), false);
}

QCoro::Task<void> ThemeSetting::onFollowSystemChanged(bool value) {
  QPointer<ThemeSetting> self(this);
  QPointer<theme::AppTheme> theme(&appTheme());
  theme::ThemePreferences::saveFollowSystem(theme->preferences(), value);
  const theme::Brightness system = co_await theme->platformBrightness();
  if (!theme) co_return;
  const theme::ThemeType& type = system == theme::Brightness::dark ? theme::pcDarkTheme() : theme::pcLightTheme();
  if (&theme->themeType() != &type) co_await theme::ThemeWindowEvents::changeTheme(*theme, type);
  if (self) load();
}

}  // namespace qorvi::module::mine
