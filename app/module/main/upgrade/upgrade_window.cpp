#include "app/module/main/upgrade/upgrade_window.h"

#include "app/core/window/change_notifier_w_method.h"
#include "app/core/window/main_window_method_group.h"
#include "app/core/window/fixed_window_options.h"
#include "app/core/window/window_manager.h"
#include "app/module/main/upgrade/app_upgrade.h"
#include "app/module/main/upgrade/upgrade_page.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/app_theme.h"
#include "async/spawn.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

namespace qorvi::upgrade {

window::WindowOptions UpgradeWindow::windowOptions(const AppUpgradeModel& offer) {
  const QSize size(kWidth, offer.offersUpgrade() ? kUpgradeHeight : kLatestHeight);
  return window::fixedWindowOptions(size);
}

QCoro::Task<void> UpgradeWindow::show(AppUpgradeModel offer) {
  Json arguments = Json::object();
  arguments[kModelKey] = offer.toJson();
  QCoro::Task<qint64> opening = window::WindowManager::instance().openWindow(kType, arguments, windowOptions(offer));
  co_await std::move(opening);
}

UpgradeWindowInfo::UpgradeWindowInfo(AppUpgradeModel offer)
    : _offer(std::move(offer)),
      _groups{{window::ChangeNotifierWMethod::kGroup, std::make_shared<window::ChangeNotifierWMethod>()}} {}

QString UpgradeWindowInfo::type() const { return UpgradeWindow::kType; }

QString UpgradeWindowInfo::title(const QWidget* context) const {
  return l10n::L10n::of(context).version_title_upgrade_version();
}

window::MethodGroupTable UpgradeWindowInfo::methodGroups() { return _groups; }

QWidget* UpgradeWindowInfo::windowEntry(QWidget* parent) { return new UpgradePage(_offer, parent); }

std::shared_ptr<window::WindowInfo> upgradeWindowInfoCreator(const Json& arguments) {
  AppUpgradeModel offer;
  try {
    const auto it = arguments.is_object() ? arguments.find(UpgradeWindow::kModelKey) : arguments.end();
    if (arguments.is_object() && it != arguments.end() && it->is_object()) offer = AppUpgradeModel::fromJson(*it);
  } catch (const std::exception& e) {
    app_core::QORVLog::warning(QStringLiteral("upgrade window: unusable offer: ") + QString::fromUtf8(e.what()));
    offer = AppUpgradeModel{};
  }
  return std::make_shared<UpgradeWindowInfo>(std::move(offer));
}

UpgradeDialog::UpgradeDialog(AppUpgradeModel offer, QWidget* parent) : QWidget(parent) {
  setFixedSize(kSize);
  setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, kHeaderHeight, 0, 0);
  _page = new UpgradePage(std::move(offer), this);
  // Closing pops this dialog: in the main window, closing the window would
  // hide the application behind a modal dialog nobody can see.
  _page->model().actions().closeWindow = [this] { ui::DialogContext::of(this).pop(); };
  layout->addWidget(_page);
}

void UpgradeDialog::paintEvent(QPaintEvent*) {
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath panel;
  panel.addRoundedRect(QRectF(rect()), kRadius, kRadius);
  p.fillPath(panel, theme.color().panelBackground);
  QPainterPath header;
  header.addRect(QRectF(0, 0, width(), kHeaderHeight));
  p.fillPath(panel.intersected(header), theme.color().tintBackground);
  QFont f = font();
  f.setPixelSize(kHeaderPx);
  p.setFont(f);
  p.setPen(theme.color().primaryText);
  p.drawText(QRect(0, 0, width(), kHeaderHeight), Qt::AlignCenter,
             l10n::L10n::of(this).version_title_upgrade_version());
}

QCoro::Task<void> UpgradeDialog::show(QWidget* context, AppUpgradeModel offer) {
  ui::ShowDialogOptions options;
  options.barrierDismissible = false;
  options.name = QStringLiteral("upgrade_dialog");
  co_await ui::showDialog(
      context, [offer](QWidget* parent, ui::DialogContext) -> QWidget* { return new UpgradeDialog(offer, parent); },
      options);
}

void registerUpgrade() { window::WindowManager::instance().registerWindow(UpgradeWindow::kType, &upgradeWindowInfoCreator); }

void registerUpgradeInMainWindow() {
  AppUpgrade::Hooks& hooks = AppUpgrade::instance().hooks();
  hooks.showWindow = [](const AppUpgradeModel& offer) { async::spawn(UpgradeWindow::show(offer)); };
  hooks.showDialog = [](QWidget* context, AppUpgradeModel offer) { return UpgradeDialog::show(context, std::move(offer)); };
  window::MainWindowMethodGroup::registerMethod(QStringLiteral("exit_app"), [](qint64, Json) -> QCoro::Task<Json> {
    // After the answer has gone out; the sub-windows end with the application.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    co_return Json(nullptr);
  });
}

}  // namespace qorvi::upgrade
