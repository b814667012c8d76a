#include "app/module/_main/pages/about/about_us_page.h"

#include "app/config/deployment_settings.h"
#include "app/config/settings.h"
#include "app/core/controller/app_controller.h"
#include "app/module/_main/pages/about/about_info_tile.h"
#include "app/module/utils/base/jump_to_target.h"
#include "app/module/utils/base/policy.h"
#include "app/module/utils/settings/app_upgrade_host.h"
#include "app/module/utils/settings/hide_entry.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/layout/general_scaffold.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app/widgets/theme/themed_container.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/tab_settings_style.h"
#include "app_theme/text_level.h"
#include "async/spawn.h"
#include "qorvi_version.h"

#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <exception>

namespace qorvi::module::main2 {

namespace {

// The logo at its fixed size, the same picture in both themes.
class AboutLogo final : public QWidget {
public:
  explicit AboutLogo(QWidget* parent = nullptr) : QWidget(parent) {
    const int size = theme::AboutPageStyle().logoSize;
    setFixedSize(size, size);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(rect(), QPixmap(QStringLiteral(":/") + theme::AppTheme::of(this).assets(AboutUsPage::kLogoPath)));
  }
};

// One line, centred, in the hint colour.
class AboutVersionLine final : public QWidget {
public:
  AboutVersionLine(std::function<QString()> text, QWidget* parent = nullptr) : QWidget(parent), _text(std::move(text)) {
    setFixedHeight(theme::AboutPageStyle().versionHeight);
    theme::AppTheme::repaintOnChange(this);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::AboutPageStyle st = theme::aboutPageStyle(this);
    QPainter p(this);
    QFont font = p.font();
    font.setPixelSize(st.versionPixelSize);
    p.setFont(font);
    p.setPen(st.versionFg);
    p.drawText(rect(), Qt::AlignCenter, QFontMetrics(font).elidedText(_text(), Qt::ElideRight, width()));
  }

private:
  std::function<QString()> _text;
};

void aboutPush(const QString& route) {
  if (auto* app = controller::AppController::instance()) async::spawn(app->push(route));
}

}  // namespace

AboutUsPage::AboutUsPage(QWidget* parent) : AboutUsPage(UrlOpener{&module::canLaunchUrl, &module::launchUrl}, parent) {}

AboutUsPage::AboutUsPage(UrlOpener opener, QWidget* parent) : QWidget(parent), _opener(std::move(opener)) {
  setObjectName(QStringLiteral("aboutUsPage"));
  const theme::AboutPageStyle st;
  // The package information of the build is at hand at once.
  _version = versionText();

  auto* logoBlock = new QWidget;
  auto* logoColumn = new QVBoxLayout(logoBlock);
  logoColumn->setContentsMargins(0, st.logoBlockPadding, 0, st.logoBlockPadding);
  logoColumn->setSpacing(0);
  _hideEntry = new HideEntry(HideEntry::parseCode(config::Settings::developerEntryCode()), new AboutLogo,
                             [] { aboutPush(kDevelopToolsRoute); });
  _hideEntry->setFixedSize(st.logoSize, st.logoSize);
  logoColumn->addWidget(_hideEntry, 0, Qt::AlignHCenter);
  logoColumn->addSpacing(st.logoGap);
  auto* version = new AboutVersionLine([this] { return versionLine(); });
  _versionLabel = version;
  logoColumn->addWidget(version);

  _check = new AboutInfoTile([](const QWidget* w) { return l10n::L10n::of(w).mineTab_check_version(); },
                             [this] { async::spawn(checkForUpdate()); });
  _website = new AboutInfoTile([](const QWidget* w) { return l10n::L10n::of(w).mineTab_visit_website(); },
                               [this] { async::spawn(visitWebsite()); });
  _agreement = new AboutInfoTile([](const QWidget* w) { return l10n::L10n::of(w).mineTab_service_agreement(); },
                                 [this] { Policy::directToUserPolicy(this, theme::AppTheme::of(this).color()); });
  _guide = new AboutInfoTile([](const QWidget* w) { return l10n::L10n::of(w).mineTab_landing_preview(); },
                             [] { aboutPush(kGuideRoute); });
  setUpgrade(false);

  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new ui::ThemedContainer(theme::BackgroundType::content, logoBlock));
  column->addSpacing(st.blockGap);
  for (AboutInfoTile* row : {_check, _website, _agreement, _guide}) column->addWidget(row);
  column->addStretch(1);
  ui::GeneralScaffold::Options frame;
  frame.title = l10n::L10n().mineTab_about_us();
  frame.showDivider = true;
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new ui::GeneralScaffold(body, std::move(frame)));

  // Asked once per visit; the answer itself is cached for the run.
  QPointer<AboutUsPage> self(this);
  async::spawn([](QPointer<AboutUsPage> page) -> QCoro::Task<void> {
    QCoro::Task<bool> asking = AppUpgradeHost::checkHasUpgrade();
    const bool upgrade = co_await std::move(asking);
    if (page) page->setUpgrade(upgrade);
  }(self));
}

QString AboutUsPage::versionText() {
  return QString::fromLatin1(config::kVersionName) + QStringLiteral(".1124.") +
         QString::fromLatin1(config::kVersionNumberText);
}

QString AboutUsPage::versionLine() const {
  return l10n::L10n::of(this).mineTab_version_info() + QStringLiteral("(v") + _version + QStringLiteral(")");
}

QUrl AboutUsPage::websiteAddress() {
  QString base =
      config::DeploymentSettings::shared().sharedHost(config::DeploymentSettings::SharedHost::websiteHome);
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  if (!base.contains(QLatin1String("://"))) base.prepend(QStringLiteral("https://"));
  return QUrl(base);
}

void AboutUsPage::setUpgrade(bool upgrade) {
  _upgrade = upgrade;
  const l10n::L10n texts = l10n::L10n::of(this);
  _check->setValue(upgrade ? texts.mineTab_new_version_found() : texts.mineTab_version_is_new(), upgrade);
}

QCoro::Task<void> AboutUsPage::checkForUpdate() {
  ui::LoadingShowOptions options;
  options.status = l10n::L10n::of(this).account_check_version();
  (void)ui::QORVLoading::show(options);
  QCoro::Task<void> checking = AppUpgradeHost::checkAndHandleUpgrade(this, true);
  co_await std::move(checking);
  ui::QORVLoading::dismiss();
}

QCoro::Task<void> AboutUsPage::visitWebsite() {
  const QUrl address = websiteAddress();
  const QString failure = l10n::L10n::of(this).mineTab_unable_to_load_links() + QStringLiteral("：") +
                          address.toString();
  // A site that cannot be opened is said so, never left to the crash report.
  try {
    QCoro::Task<bool> asking = _opener.canLaunch(address);
    if (co_await std::move(asking)) {
      QCoro::Task<bool> opening = _opener.launch(address);
      if (co_await std::move(opening)) co_return;
    }
    app_core::QORVLog::warning(failure);
  } catch (const std::exception& e) {
    app_core::QORVLog::warning(failure + QStringLiteral(" ") + QString::fromUtf8(e.what()));
  }
  ui::QORVLoading::showError(failure);
}

}  // namespace qorvi::module::main2
