#include "app/module/main/pages/quote/hk/warrants_statistics/hk_warrants_about_rank_page.h"

#include "app/module/main/pages/quote/hk/warrants_statistics/hk_warrants_about_rank_view_model.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/module/utils/tables/table/rank_list.h"
#include "app/module/utils/tables/table/table_base_view_model_extension.h"
#include "app/widgets/controls/redirodoro_glyph.h"
#include "app/widgets/refresh/refresh_container.h"
#include "app/widgets/table/grid_view.h"
#include "frame/first_frame.h"
#include "app_core/view_model/view_model_builder.h"
#include "app_theme/app_theme.h"
#include "state/watch.h"

#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace qorvi::module::main {

namespace Display = quotes::QuoteModelFieldDisplay;

namespace {

QFont headerFont(bool bold, int weight = 500) {
  QFont f;
  f.setPixelSize(14);
  f.setWeight(bold ? QFont::Bold : QFont::Weight(weight));
  return f;
}

double changeOf(const quote::QuoteModel& q) { return q.snapshot ? q.snapshot->change.value_or(0) : 0; }

}  // namespace

HKWarrantsAboutRankPage::HKWarrantsAboutRankPage(HKWarrantsAboutRankViewModel& model, QWidget* parent)
    : QWidget(parent), _model(model) {
  setObjectName(QStringLiteral("hkWarrantsAboutRankPage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, kHeaderHeight + 1, 0, 0);
  column->setSpacing(0);
  _table = new tables::RankList(&model, {.needBorderRight = true, .isSupportHotKey = true, .subscribeVisibleRows = true}, this);
  column->addWidget(_table, 1);
  state::watchNotifier(this, &_model, [this](state::ChangeNotifier&) { update(0, 0, width(), kHeaderHeight); });
  theme::AppTheme::repaintOnChange(this);
}

QStringList HKWarrantsAboutRankPage::headerTexts() const {
  const quote::QuoteModelPtr& q = _model.underlyingQuote();
  if (!q) return {};
  // The table's own name rule: the display name, else the quote's.
  const QString name = tables::TableBaseViewModelExtension::columnName(*q, const_cast<HKWarrantsAboutRankPage*>(this)).content;
  const double change = changeOf(*q);
  const QString arrow = change > 0 ? QStringLiteral("rise") : change < 0 ? QStringLiteral("fall") : QString();
  return {name.isEmpty() ? QStringLiteral("--") : name, Display::priceStr(*q), arrow, Display::changeStr(*q),
          Display::changeRateStr(*q)};
}

void HKWarrantsAboutRankPage::paintEvent(QPaintEvent*) {
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  QPainter p(this);
  p.fillRect(QRect(0, kHeaderHeight, width(), 1), theme.color().primaryDivider);
  const QStringList parts = headerTexts();
  if (parts.isEmpty()) return;
  const QColor tint = Display::getThemeColor(*_model.underlyingQuote(), theme);
  qreal x = 12;
  const auto draw = [&](const QString& text, const QFont& font, const QColor& colour, qreal after) {
    p.setFont(font);
    p.setPen(colour);
    const qreal w = QFontMetricsF(font).horizontalAdvance(text);
    p.drawText(QRectF(x, 0, w + 1, kHeaderHeight), Qt::AlignLeft | Qt::AlignVCenter, text);
    x += w + after;
  };
  draw(parts[0], headerFont(true), theme.color().primaryText, 10);
  draw(parts[1], headerFont(false), tint, 0);
  if (!parts[2].isEmpty()) {
    const char32_t glyph = parts[2] == u"rise" ? quotes::kRiseArrowGlyph : quotes::kFallArrowGlyph;
    ui::paintRedirodoroGlyph(p, QRectF(x, (kHeaderHeight - 14) / 2.0, 14, 14), glyph, 14, tint);
    x += 14;
  }
  x += 9;
  draw(parts[3], headerFont(false), tint, 9);
  draw(parts[4], headerFont(false), tint, 0);
}

HKWarrantsAboutRankContainer::HKWarrantsAboutRankContainer(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("hkWarrantsAboutRank"));
  auto* builder = new view_model::ViewModelBuilder<HKWarrantsAboutRankViewModel>(
      {.create = [] { return std::make_shared<HKWarrantsAboutRankViewModel>(); },
       .builder = [page = QPointer<HKWarrantsAboutRankPage>()](QWidget&, HKWarrantsAboutRankViewModel& m) mutable -> QWidget* {
         if (!page) {
           page = new HKWarrantsAboutRankPage(m);
           // The page covers the builder: its first frame is the table's.
           frame::afterFirstFrame(page->table()->view()->viewport(), [model = QPointer<HKWarrantsAboutRankViewModel>(&m)] {
             if (model) model->init();
           });
         }
         return page.data();
       },
       .reactive = false},
      this);
  _model = &builder->model();
  auto* refresh = new ui::RefreshContainer(
      builder,
      [model = QPointer<HKWarrantsAboutRankViewModel>(_model)]() -> QCoro::Task<void> {
        if (model) co_await model->refreshAll();
      },
      QStringLiteral("hk_warrants_rank_about"), this);
  auto* fill = new QVBoxLayout(this);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(refresh);
}

HKWarrantsAboutRankContainer::~HKWarrantsAboutRankContainer() { _model->dispose(); }

HKWarrantsAboutRankPage* HKWarrantsAboutRankContainer::page() const { return findChild<HKWarrantsAboutRankPage*>(); }

}  // namespace qorvi::module::main
