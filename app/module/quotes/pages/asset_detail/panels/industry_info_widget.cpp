#include "app/module/quotes/pages/asset_detail/panels/industry_info_widget.h"

#include "app/core/utils/formatter/percent_formatter.h"
#include "app/core/utils/safe_convert.h"
#include "app/module/utils/profiles/profiles_models.h"
#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/providers/l10n/l10n.h"
#include "app_theme/app_theme.h"
#include "app_theme/asset_detail_panel_style.h"
#include "async/lifetime.h"
#include "async/spawn.h"

#include <QEvent>
#include <QTimer>

namespace qorvi::module::quotes {

namespace {

QString nameOf(const Json& industry) { return core::asString(industry, "name"); }

}  // namespace

IndustryInfoWidget::IndustryInfoWidget(QString symbol, std::optional<base::LoadableKey> key,
                                       SwitchAssetInPlace switchInPlace, QWidget* parent)
    : QWidget(parent),
      _symbol(std::move(symbol)),
      _key(std::move(key)),
      _switchInPlace(std::move(switchInPlace)),
      _viewModel(std::make_unique<profiles::ProfilesPageModel>()) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  QPointer<IndustryInfoWidget> self(this);
  _row = placeInlinePanelRow(this, [self] {
    if (self) self->onTap();
  });
  connect(_viewModel.get(), &state::ChangeNotifier::changed, this, [this] { rebuild(); });
  rebuildOnStyleChange(this, [this] { rebuild(); });
  rebuild();
  if (_key) _key->attach(this);
}

IndustryInfoWidget::~IndustryInfoWidget() = default;

const Json& IndustryInfoWidget::industry() const { return _viewModel->states().industryInfo.value(); }

bool IndustryInfoWidget::isDataEmpty() const { return nameOf(industry()).isEmpty(); }

const InlinePanelContent& IndustryInfoWidget::content() const { return _row->content(); }

InlinePanelContent IndustryInfoWidget::contentFor(const Json& industry, const QWidget* context) {
  const theme::AppTheme& theme = theme::AppTheme::of(context);
  const auto st = theme::AssetDetailPanelStyle::build(theme.color());
  // Read leniently: a rate the server left out counts as 0.
  const double rate = core::asDouble(industry, "changeRate");
  InlinePanelContent out;
  out.left = {{.text = l10n::L10n::of(context).quotes_profiles_brief_belong_to_trade(), .color = st.labelFg,
               .pixelSize = st.labelPixelSize, .weight = 400, .gapBefore = 0},
              {.text = nameOf(industry), .color = st.valueFg, .pixelSize = st.labelPixelSize, .weight = 400,
               .gapBefore = st.titleGap}};
  out.right = {{.text = core::PercentFormatter::changeRate().format(rate),
                .color = QuoteUtils::tintValueBySign(rate, theme), .pixelSize = st.valuePixelSize,
                .weight = st.valueWeight, .gapBefore = 0}};
  return out;
}

void IndustryInfoWidget::rebuild() {
  const bool empty = isDataEmpty();
  _row->setVisible(!empty);
  setFixedHeight(empty ? 0 : static_cast<int>(theme::AssetDetailPanelStyle{}.rowHeight));
  if (!empty) _row->setContent(contentFor(industry(), this));
}

QCoro::Task<bool> IndustryInfoWidget::loadData() {
  const async::Alive alive = async::guard(this);
  profiles::ProfilesPageModel* model = _viewModel.get();
  // Completes once the industry was applied or its requests failed.
  QCoro::Task<bool> fetch = model->fetchIndustryInfo(_symbol);
  co_await std::move(fetch);
  if (!alive) co_return false;
  co_return !isDataEmpty();
}

void IndustryInfoWidget::onTap() {
  const QString symbol = core::asString(industry(), "symbol");
  if (symbol.isEmpty()) return;
  AssetDetailPanels::openLinkedAsset(symbol, core::AssetTargetType::plate, _switchInPlace);
}

QSize IndustryInfoWidget::sizeHint() const {
  return {200, isDataEmpty() ? 0 : static_cast<int>(theme::AssetDetailPanelStyle{}.rowHeight)};
}

bool IndustryInfoWidget::event(QEvent* event) {
  if (event->type() == QEvent::Show && !_firstShown) {
    _firstShown = true;
    // After the first frame, so the page's own loads go first.
    QTimer::singleShot(0, this, [this] { async::spawn(loadData()); });
  }
  return QWidget::event(event);
}

}  // namespace qorvi::module::quotes
