#include "app/module/custom/base/cc_card_title_bar.h"

#include "app/module/custom/base/base_card_view_model.h"
#include "app/module/custom/base/card_remover.h"
#include "app/module/custom/base/linkage_button.h"
#include "app/module/custom/guide/guide_container.h"
#include "app/widgets/controls/redirodoro_glyph.h"
#include "app/widgets/mouse/mouse_tap_cursor_container.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "ccview/cc_link_manager.h"
#include "state/provider_scope.h"

#include <QHBoxLayout>
#include <QPainter>

namespace qorvi::module::custom {

namespace {

const theme::CardTitleBarStyle& titleBarStyle(const QWidget* widget) {
  return theme::AppTheme::of(widget).styles().cardTitleBar;
}

// The grey close glyph centred in its square.
class CloseFace final : public QWidget {
public:
  CloseFace() {
    theme::AppTheme::repaintOnChange(this);
    const int box = int(titleBarStyle(this).buttonBox);
    setFixedSize(box, box);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::CardTitleBarStyle& s = titleBarStyle(this);
    QPainter painter(this);
    ui::paintRedirodoroGlyph(painter, QRectF(rect()), ui::redirodoro::close, s.closeGlyphSize, s.closeFg);
  }
};

}  // namespace

CCCardTitleBar::CCCardTitleBar(CardViewModel& viewModel, Options options, QWidget* parent)
    : QWidget(parent), _viewModel(&viewModel) {
  setObjectName(QStringLiteral("CCCardTitleBar"));
  theme::AppTheme::repaintOnChange(this);
  const theme::CardTitleBarStyle& s = titleBarStyle(this);
  setFixedHeight(int(s.height));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, int(s.trailingGap), 0);
  row->setSpacing(0);
  _title = options.titleBuilder ? options.titleBuilder(this) : new QWidget(this);
  row->addWidget(_title, 1);
  if (options.showRefresh) {
    _refresh = new ui::RefreshLoadingButton(std::move(options.refresh), this);
    row->addWidget(_refresh);
  }
  _linkage = new LinkageButton(viewModel.groupId(), [this](int previous, int next) { changeGroup(previous, next); },
                               this);
  row->addWidget(options.linkGuide ? new GuideContainer(std::make_unique<GuideLinkedConfig>(), _linkage, this)
                                    : static_cast<QWidget*>(_linkage));
  ui::MouseTapCursorContainer::Options close;
  close.onTap = [this] { closeCard(); };
  _close = new ui::MouseTapCursorContainer(new CloseFace, std::move(close), this);
  _close->setObjectName(QStringLiteral("CCCardTitleBarClose"));
  row->addWidget(_close);
}

void CCCardTitleBar::changeGroup(int previous, int next) {
  if (!_viewModel) return;
  _viewModel->mutableConfig().groupId = next;
  _viewModel->updateConfig(this, _viewModel->config());
  ccview::CCLinkManager::updateGroup(this, previous, next);
}

void CCCardTitleBar::closeCard() {
  if (!_viewModel) return;
  CardRemover* remover = state::maybeRead<CardRemover>(this);
  if (!remover) return;
  const QString id = _viewModel->config().id;
  const int group = _viewModel->groupId();
  // Held: removing the card may take this bar down before the call returns.
  QPointer<CCCardTitleBar> self = this;
  if (!remover->removeCCViewConfig(id) || !self) return;
  ccview::CCLinkManager::removeListener(this, group);
}

QSize CCCardTitleBar::sizeHint() const { return {QWidget::sizeHint().width(), int(titleBarStyle(this).height)}; }

void CCCardTitleBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), titleBarStyle(this).background);
}

}  // namespace qorvi::module::custom
