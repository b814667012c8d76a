#include "app/module/ipo/pages/ipo_offering/ipo_commit_page.h"

#include "app/core/controller/app_controller.h"
#include "app/core/window/sub_window_app_bar.h"
#include "app/module/ipo/pages/ipo_offering/ipo_commit_result_view.h"
#include "app/providers/l10n/l10n.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/ipo_commit_style.h"
#include "async/spawn.h"
#include "navigator/navigator.h"

#include <QPalette>
#include <QVBoxLayout>

namespace qorvi::module::ipo {

namespace {

const QString kCommitRecordPath = QStringLiteral("/ipo/ipo_record");

}  // namespace

IpoCommitPage::IpoCommitPage(std::optional<QString> reason, QWidget* parent) : QWidget(parent) {
  // White in every theme.
  QPalette white = palette();
  white.setColor(QPalette::Window, theme::IpoCommitStyle{}.background);
  setPalette(white);
  setAutoFillBackground(true);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(new window::SubWindowAppBar(l10n::L10n::of(this).marketTab_subscribe_result(), true,
                                                [this] { onBack(); }, this));
  _body = new IpoCommitResultView(std::move(reason),
                                  {.onBack = [this] { onBack(); }, .onRecords = [this] { openRecords(); }}, this);
  layout->addWidget(_body, 1);
}

void IpoCommitPage::onBack() {
  if (navigator::Navigator* nav = navigator::Navigator::of(this)) {
    nav->popUntil([](const navigator::Route&) { return false; });
  }
}

void IpoCommitPage::openRecords() {
  controller::AppController* app = controller::AppController::instance();
  if (app == nullptr) {
    app_core::QORVLog::warning(QStringLiteral("no controller for ") + kCommitRecordPath);
    return;
  }
  async::spawn(app->push(kCommitRecordPath));
}

}  // namespace qorvi::module::ipo
