#include "app/module/user_account/pages/trade_account_info/trade_account_info_page.h"

#include "app/module/user_account/pages/trade_account_info/trade_account_info_model.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/layout/general_scaffold.h"
#include "app_theme/app_theme.h"
#include "app_theme/text_style.h"
#include "app_theme/trade_account_style.h"
#include "async/spawn.h"

#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qorvi::module::user_account {

namespace {

theme::TradeAccountInfoStyle infoStyle(const QWidget* w) {
  return theme::tradeAccountStyles(theme::AppTheme::of(w)).tradeAccountInfo;
}

QFont infoFont(const QWidget* w, int size, int weight = 400) {
  return theme::TextStyle{.pixelSize = size, .weight = weight}.font(w->font());
}

struct Cell {
  QString label;
  QString value;
};
// A section: its title and its rows of one or two cells.
struct Section {
  QString title;
  std::vector<std::vector<Cell>> rows;
};

std::vector<Section> sectionsOf(const QWidget* w, const TradeAccountInfoViewModel& vm) {
  const l10n::L10n t = l10n::L10n::of(w);
  return {
      {t.basic_person_info(), {{{t.customer_name_zh(), vm.clientNameChn()}, {t.customer_name_en(), vm.clientNameEng()}}}},
      {t.account_info(),
       {{{t.bank_name(), vm.bankName()}}, {{t.bank_account_no(), vm.bankAcctNo()}, {t.coin_type(), vm.ccy()}}}},
      {t.communication(),
       {{{t.home(), vm.address()}},
        {{t.home_tel(), vm.homeTel()}, {t.office_tel(), vm.officeTel()}},
        {{t.mobile(), vm.mobile()}, {t.fax(), vm.fax()}},
        {{t.email(), vm.email()}}}},
  };
}

}  // namespace

TradeAccountInfoPage::TradeAccountInfoPage(TradeAccountInfoViewModel& viewModel, QWidget* parent)
    : QWidget(parent), _viewModel(viewModel) {
  setObjectName(QStringLiteral("tradeAccountInfoPage"));
  theme::AppTheme::repaintOnChange(this);
  l10n::L10nProvider::shared().listen(this, [this] { update(); });
  _viewModel.listen(this, [this] { update(); });
}

QList<std::pair<QString, QString>> TradeAccountInfoPage::cells() const {
  QList<std::pair<QString, QString>> out;
  for (const Section& s : sectionsOf(this, _viewModel)) {
    out.append({s.title, QString()});
    for (const auto& row : s.rows) {
      for (const Cell& c : row) out.append({c.label, c.value});
    }
  }
  return out;
}

QSize TradeAccountInfoPage::sizeHint() const {
  const theme::TradeAccountInfoStyle st = infoStyle(this);
  const int labelH = QFontMetrics(infoFont(this, st.labelPixelSize)).height();
  const int valueH = QFontMetrics(infoFont(this, st.valuePixelSize, st.valueWeight)).height();
  const int titleH = QFontMetrics(infoFont(this, st.sectionPixelSize, st.sectionWeight)).height();
  int h = st.topInset;
  const std::vector<Section> sections = sectionsOf(this, _viewModel);
  for (std::size_t i = 0; i < sections.size(); ++i) {
    if (i > 0) h += 2 * st.dividerGap + 1;
    h += titleH + st.sectionGap;
    h += static_cast<int>(sections[i].rows.size()) * (labelH + st.labelGap + valueH) +
         static_cast<int>(sections[i].rows.size() - 1) * st.rowGap;
  }
  return {375, h + st.topInset};
}

void TradeAccountInfoPage::paintEvent(QPaintEvent*) {
  const theme::TradeAccountInfoStyle st = infoStyle(this);
  const QFont labelFont = infoFont(this, st.labelPixelSize);
  const QFont valueFont = infoFont(this, st.valuePixelSize, st.valueWeight);
  const QFont titleFont = infoFont(this, st.sectionPixelSize, st.sectionWeight);
  const int labelH = QFontMetrics(labelFont).height();
  const int valueH = QFontMetrics(valueFont).height();
  const int titleH = QFontMetrics(titleFont).height();
  const int inner = width() - 2 * st.sideInset;
  const int half = inner / 2;
  QPainter p(this);
  p.fillRect(rect(), st.background);
  int y = st.topInset;
  const std::vector<Section> sections = sectionsOf(this, _viewModel);
  for (std::size_t i = 0; i < sections.size(); ++i) {
    if (i > 0) {
      y += st.dividerGap;
      p.fillRect(QRectF(st.sideInset, y, inner, st.dividerHeight), st.divider);
      y += 1 + st.dividerGap;
    }
    p.setFont(titleFont);
    p.setPen(st.sectionFg);
    p.drawText(QRect(st.sideInset, y, inner, titleH), Qt::AlignLeft | Qt::AlignVCenter, sections[i].title);
    y += titleH + st.sectionGap;
    for (std::size_t r = 0; r < sections[i].rows.size(); ++r) {
      if (r > 0) y += st.rowGap;
      const auto& row = sections[i].rows[r];
      for (std::size_t c = 0; c < row.size(); ++c) {
        const int x = st.sideInset + static_cast<int>(c) * half;
        const int w = row.size() == 1 ? inner : half - st.sideInset / 2;
        p.setFont(labelFont);
        p.setPen(st.labelFg);
        p.drawText(QRect(x, y, w, labelH), Qt::AlignLeft | Qt::AlignVCenter, row[c].label);
        p.setFont(valueFont);
        p.setPen(st.valueFg);
        p.drawText(QRect(x, y + labelH + st.labelGap, w, valueH), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(valueFont).elidedText(row[c].value, Qt::ElideRight, w));
      }
      y += labelH + st.labelGap + valueH;
    }
  }
}

TradeAccountInfoContainer::TradeAccountInfoContainer(QWidget* parent)
    : QWidget(parent), _viewModel(std::make_unique<TradeAccountInfoViewModel>()) {
  setObjectName(QStringLiteral("tradeAccountInfoContainer"));
  _page = new TradeAccountInfoPage(*_viewModel);
  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setWidget(_page);
  ui::GeneralScaffold::Options options;
  options.title = l10n::L10n::of(this).personal_profile_account();
  options.backgroundColor = ui::ThemedColor::member(&theme::CustomColor::panelBackground);
  auto* scaffold = new ui::GeneralScaffold(scroll, std::move(options), this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scaffold);
  // Once, as the page opens.
  async::spawn(_viewModel->fetchData());
}

TradeAccountInfoContainer::~TradeAccountInfoContainer() = default;

}  // namespace qorvi::module::user_account
