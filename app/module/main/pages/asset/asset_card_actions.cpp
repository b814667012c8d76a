#include "app/module/main/pages/asset/asset_card_actions.h"

#include "app/module/main/pages/asset/figure_table.h"
#include "app/module/utils/tables/common_card/common_card.h"
#include "app/module/utils/tables/common_card/common_card_view_model.h"
#include "app/widgets/controls/fold_icon.h"
#include "app/widgets/panel/refresh_loading_button.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

namespace qorvi::module::main {

namespace {

constexpr char32_t kEyeOpen = 0xE6AF;
constexpr char32_t kEyeClosed = 0xE6AE;

}  // namespace

AmountsEyeToggle::AmountsEyeToggle(CommonCardViewModel& card, std::function<void(bool)> onToggle, QWidget* parent)
    : QWidget(parent), _card(card), _onToggle(std::move(onToggle)) {
  const theme::AssetPageStyle st = assetStyles(this).page;
  setFixedSize(st.eyeTapSize, st.eyeTapSize);
  setCursor(Qt::PointingHandCursor);
  connect(&_card, &state::ChangeNotifier::changed, this, [this] { update(); });
  theme::AppTheme::repaintOnChange(this);
}

char32_t AmountsEyeToggle::glyph() const { return _card.amountsHidden.value() ? kEyeClosed : kEyeOpen; }

void AmountsEyeToggle::toggle() {
  const bool wasShown = !_card.amountsHidden.value();
  _card.toggleAmountsHidden();
  if (_onToggle) _onToggle(wasShown);
}

void AmountsEyeToggle::paintEvent(QPaintEvent*) {
  const theme::AssetPageStyle st = assetStyles(this).page;
  QPainter p(this);
  theme::paintIconGlyph(p, QRectF(rect()), glyph(), st.eyeGlyphSize, st.iconFg, QStringLiteral("redirodoro"));
}

void AmountsEyeToggle::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) toggle();
}

AssetCardActions::AssetCardActions(CommonCardViewModel& card, Config config, QWidget* parent) : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  _eye = new AmountsEyeToggle(card, std::move(config.onToggle), this);
  row->addWidget(_eye);
  if (config.refresh) {
    _eyeLine = new CommonCardDivider(this);
    row->addWidget(_eyeLine);
    _refresh = new ui::RefreshLoadingButton(std::move(config.refresh), this);
    _refresh->setFixedSize(assetStyles(this).page.eyeTapSize, assetStyles(this).page.eyeTapSize);
    row->addWidget(_refresh);
  }
  if (config.fold) {
    _foldLine = new CommonCardDivider(this);
    row->addWidget(_foldLine);
    _fold = new ui::FoldIcon(core::FoldDirection::right, std::move(config.fold), config.foldExpanded, this);
    row->addWidget(_fold);
  }
  updateDividers();
}

void AssetCardActions::setEyeShown(bool shown) {
  _eye->setVisible(shown);
  updateDividers();
}

void AssetCardActions::setRefreshShown(bool shown) {
  if (_refresh) _refresh->setVisible(shown);
  updateDividers();
}

void AssetCardActions::setFoldExpanded(bool expanded) {
  if (_fold) _fold->setExpanded(expanded);
}

void AssetCardActions::updateDividers() {
  const bool eye = !_eye->isHidden();
  const bool refresh = _refresh && !_refresh->isHidden();
  if (_eyeLine) _eyeLine->setVisible(eye && refresh);
  if (_foldLine) _foldLine->setVisible(eye || refresh);
  // The card's title bar draws the line before the first action; an empty
  // strip takes no room.
  const bool any = eye || refresh || _fold;
  setVisible(any);
}

}  // namespace qorvi::module::main
