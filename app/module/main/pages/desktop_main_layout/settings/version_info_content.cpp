#include "app/module/main/pages/desktop_main_layout/settings/version_info_content.h"

#include "app/module/main/pages/desktop_main_layout/settings/settings_tap_label.h"
#include "app/module/main/pages/desktop_main_layout/window_kinds/setting_methods.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/indicator/loading_progress_indicator.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "async/lifetime.h"
#include "async/spawn.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace qorvi::module::main {

namespace {

const theme::SettingsInfoStyle& aboutStyleOf(const QWidget* widget) {
  return theme::AppTheme::of(widget).styles().settingsInfo;
}

void paintAboutLabel(QLabel* label, int pixelSize, const QColor& color) {
  QFont f = label->font();
  f.setPixelSize(pixelSize);
  label->setFont(f);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
}

QCoro::Task<void> askMainWindowToCheck() {
  QCoro::Task<Json> checking = SettingMethods::checkUpgrade();
  co_await std::move(checking);
}

}  // namespace

VersionCheckItem::VersionCheckItem(QWidget* parent, Check check) : QWidget(parent), _check(std::move(check)) {
  setObjectName(QStringLiteral("versionCheckItem"));
  if (!_check) _check = &askMainWindowToCheck;
  const theme::SettingsInfoStyle& style = aboutStyleOf(this);
  const l10n::L10n l10n = l10n::L10n::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(style.pagePaddingLeft, style.pagePaddingTop, style.pagePaddingLeft, 0);
  column->setSpacing(style.titleGap);
  auto* title = new QLabel(l10n.setting_about_version_info(), this);
  paintAboutLabel(title, style.titlePixelSize, style.textFg);
  column->addWidget(title);
  auto* row = new QHBoxLayout();
  row->setSpacing(style.linkGap);
  auto* version = new QLabel(kVersion, this);
  paintAboutLabel(version, style.fontPixelSize, style.labelFg);
  row->addWidget(version);
  _button = new SettingsTapLabel(l10n.mineTab_check_version(), [this] { tap(); }, this);
  paintAboutLabel(_button, style.fontPixelSize, style.linkFg);
  row->addWidget(_button);
  _spinner = new ui::LoadingProgressIndicator(style.spinnerRadius, ui::ThemedColor::fixed(style.linkFg), true, 1.0,
                                              this);
  _spinner->setCursor(Qt::PointingHandCursor);
  _spinner->hide();
  row->addWidget(_spinner);
  row->addStretch(1);
  column->addLayout(row);
}

void VersionCheckItem::tap() {
  if (_checking) return;
  async::spawn(runCheck());
}

void VersionCheckItem::setChecking(bool checking) {
  _checking = checking;
  _button->setVisible(!checking);
  _spinner->setVisible(checking);
}

QCoro::Task<void> VersionCheckItem::runCheck() {
  const async::Alive alive = async::guard(this);
  setChecking(true);
  try {
    QCoro::Task<void> checking = _check();
    co_await std::move(checking);
  } catch (const std::exception& e) {
    app_core::QORVLog::warning(QStringLiteral("upgrade check not answered: ") + QString::fromUtf8(e.what()));
  }
  if (alive) setChecking(false);
}

SettingLinkBlock::SettingLinkBlock(const QString& title, const std::vector<Link>& links, SettingUrlOpener opener,
                                   QWidget* parent)
    : QWidget(parent) {
  const theme::SettingsInfoStyle& style = aboutStyleOf(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(style.pagePaddingLeft, style.pagePaddingTop, style.pagePaddingLeft, 0);
  column->setSpacing(style.titleGap);
  auto* heading = new QLabel(title, this);
  paintAboutLabel(heading, style.titlePixelSize, style.textFg);
  column->addWidget(heading);
  auto* row = new QHBoxLayout();
  row->setSpacing(style.linkGap);
  for (const Link& link : links) {
    auto* label = new SettingsTapLabel(
        link.text, [url = link.url, opener] { async::spawn(openSettingAddress(url, opener)); }, this);
    paintAboutLabel(label, style.fontPixelSize, style.linkFg);
    row->addWidget(label);
    _links.append(label);
  }
  row->addStretch(1);
  column->addLayout(row);
}

namespace {

std::vector<SettingLinkBlock::Link> policyLinks(const QWidget* context) {
  const l10n::L10n l10n = l10n::L10n::of(context);
  const auto quoted = [](const QString& name) { return QStringLiteral("《") + name + QStringLiteral("》"); };
  return {{quoted(l10n.setting_about_service_policy()), SettingUrl::serviceAgreement()},
          {quoted(l10n.setting_about_privacy_policy()), SettingUrl::privacyPolicy()}};
}

}  // namespace

PolicyItem::PolicyItem(QWidget* parent, SettingUrlOpener opener)
    : SettingLinkBlock(l10n::L10n::of(parent).setting_about_policy(), policyLinks(parent), std::move(opener), parent) {
  setObjectName(QStringLiteral("policyItem"));
}

MoreItem::MoreItem(QWidget* parent, SettingUrlOpener opener)
    : SettingLinkBlock(l10n::L10n::of(parent).setting_about_learn_more(),
                       {{l10n::L10n::of(parent).setting_about_website(), SettingUrl::websiteHome()}},
                       std::move(opener), parent) {
  setObjectName(QStringLiteral("moreItem"));
}

VersionInfoContent::VersionInfoContent(QWidget* parent, VersionCheckItem::Check check, SettingUrlOpener opener)
    : QWidget(parent) {
  setObjectName(QStringLiteral("versionInfoContent"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  _version = new VersionCheckItem(this, std::move(check));
  _policy = new PolicyItem(this, opener);
  _more = new MoreItem(this, opener);
  column->addWidget(_version);
  column->addWidget(_policy);
  column->addWidget(_more);
  column->addStretch(1);
}

}  // namespace qorvi::module::main
