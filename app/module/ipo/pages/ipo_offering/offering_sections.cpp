#include "app/module/ipo/pages/ipo_offering/offering_sections.h"

#include "app/module/ipo/pages/ipo_offering/offering_paint_p.h"

#include "app/core/utils/formatter/number_formatter.h"
#include "app/module/ipo/view_model/ipo_offer_view_model.h"
#include "app/module/ipo/widgets/stock_info_widget.h"
#include "app/module/utils/user_account/account_info_widget.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app_core/utils/string_utils.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/ipo_offering_style.h"
#include "decimal/decimal.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

namespace qorvi::module::ipo {

namespace {

const QString kSectionNone = QStringLiteral("--");
constexpr char32_t kSectionDropGlyph = 0xE67B;

QString sectionAmount(const std::optional<double>& value) {
  return core::formatNum(value, {.fractionDigits = 2});
}

QString sectionCount(const std::optional<std::int64_t>& value) {
  return value ? QString::number(*value) : kSectionNone;
}

QString sectionDeadline(const QWidget* w, const std::optional<QDateTime>& at) {
  const l10n::L10n t = l10n::L10n::of(w);
  const QString when = at ? at->toString(QStringLiteral("MM-dd HH:mm")) : kSectionNone;
  return t.marketTab_time_hk() + QStringLiteral(" ") + when + QStringLiteral(" ") +
         t.moduleIpo_pagesIpoOffering_cat_off();
}

bool sectionReleased(QMouseEvent* event, const QRectF& area) {
  return event->button() == Qt::LeftButton && !area.isEmpty() && area.contains(event->position());
}

}  // namespace

OfferSection::OfferSection(IpoOfferViewModel& vm, QWidget* parent) : QWidget(parent), _vm(vm) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  theme::AppTheme::repaintOnChange(this);
  l10n::L10nProvider::shared().listen(this, [this] {
    updateGeometry();
    update();
  });
  _vm.listen(this, [this] {
    updateGeometry();
    update();
  });
}

theme::IpoOfferingStyle OfferSection::style() const { return detail::offeringStyleOf(this); }

QFont OfferSection::sizedFont(qreal pixels, int weight) const { return detail::pixelFont(font(), pixels, weight); }

void OfferSection::paintHeading(QPainter& p, const QString& text) const {
  const theme::IpoOfferingStyle s = style();
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setFont(sizedFont(s.headingSize, s.headingWeight));
  p.setPen(s.heading);
  p.drawText(QRectF(s.horizontalPadding, 0, width() - 2 * s.horizontalPadding, s.headingHeight),
             Qt::AlignLeft | Qt::AlignVCenter, text);
}

// ---- account block

AccountInfoSection::AccountInfoSection(IpoOfferViewModel& vm, std::function<void()> onDeposit, QWidget* parent)
    : OfferSection(vm, parent), _onDeposit(std::move(onDeposit)) {
  _account = new AccountInfoWidget(false, this);
  rebuildHeader();
  _vm.listen(this, [this] { rebuildHeader(); });
}

void AccountInfoSection::rebuildHeader() {
  const std::optional<IpoApplyDetail>& detail = _vm.store().applyDetail.value();
  const QString name = detail && detail->stockName ? app_core::toSBC(*detail->stockName) : kSectionNone;
  const QString symbol = detail && detail->stockCode ? *detail->stockCode + QStringLiteral(".hk") : kSectionNone;
  if (_stock && name == _shownName && symbol == _shownSymbol) return;
  _shownName = name;
  _shownSymbol = symbol;
  // The label takes its texts once: a new detail gets a new label.
  delete _stock;
  _stock = new StockInfoWidget(name, symbol, std::nullopt, this);
  _stock->show();
  place();
  updateGeometry();
}

qreal AccountInfoSection::bandTop() const {
  const theme::IpoOfferingStyle s;
  return (_stock ? _stock->sizeHint().height() : 0) + s.accountRowHeight;
}

void AccountInfoSection::place() {
  const theme::IpoOfferingStyle s;
  const int inner = std::max(0, width() - static_cast<int>(2 * s.horizontalPadding));
  const int x = static_cast<int>(s.horizontalPadding);
  if (_stock) _stock->setGeometry(x, 0, inner, _stock->sizeHint().height());
  const int top = _stock ? _stock->sizeHint().height() : 0;
  _account->setGeometry(x, top + static_cast<int>((s.accountRowHeight - _account->sizeHint().height()) / 2), inner,
                        _account->sizeHint().height());
}

void AccountInfoSection::resizeEvent(QResizeEvent*) { place(); }

QSize AccountInfoSection::sizeHint() const {
  const theme::IpoOfferingStyle s;
  return QSize(360, static_cast<int>(std::ceil(bandTop() + s.powerRowHeight)));
}

QString AccountInfoSection::powerText() const {
  const std::optional<IpoApplyDetail>& detail = _vm.store().applyDetail.value();
  if (!detail || !detail->availableIpoBalance) return kSectionNone;
  return sectionAmount(detail->availableIpoBalance) + QStringLiteral(" ") + detail->currency.value_or(QString());
}

QRectF AccountInfoSection::depositRect() const {
  const theme::IpoOfferingStyle s;
  const QString link = l10n::L10n::of(this).marketTab_go_into_gold();
  const qreal w = QFontMetricsF(sizedFont(s.rowTextSize)).horizontalAdvance(link);
  return QRectF(width() - s.horizontalPadding - w, bandTop(), w, s.powerRowHeight);
}

void AccountInfoSection::paintEvent(QPaintEvent*) {
  const theme::IpoOfferingStyle s = style();
  const l10n::L10n t = l10n::L10n::of(this);
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  const QRectF band(s.horizontalPadding, bandTop(), width() - 2 * s.horizontalPadding, s.powerRowHeight);
  p.setFont(sizedFont(s.rowTextSize));
  p.setPen(s.secondaryText);
  const QString label = t.marketTab_cash_purchasing_power();
  p.drawText(band, Qt::AlignLeft | Qt::AlignVCenter, label);
  const qreal labelWidth = QFontMetricsF(p.font()).horizontalAdvance(label);
  p.setPen(s.text);
  p.drawText(band.adjusted(labelWidth + s.radioGap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, powerText());
  p.setPen(s.link);
  p.drawText(depositRect(), Qt::AlignRight | Qt::AlignVCenter, t.marketTab_go_into_gold());
}

void AccountInfoSection::mouseReleaseEvent(QMouseEvent* event) {
  if (sectionReleased(event, depositRect()) && _onDeposit) {
    _onDeposit();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

// ---- way of subscription

OfferInfoSection::OfferInfoSection(IpoOfferViewModel& vm, QWidget* parent) : OfferSection(vm, parent) {}

QRectF OfferInfoSection::cashRowRect() const {
  const theme::IpoOfferingStyle s;
  return QRectF(0, s.headingHeight, width(), s.wayRowHeight);
}

QRectF OfferInfoSection::marginRowRect() const {
  const std::optional<IpoApplyDetail>& detail = _vm.store().applyDetail.value();
  if (!detail || !detail->offersMargin()) return {};
  const theme::IpoOfferingStyle s;
  // Two lines under the title: the terms and the deadline.
  return QRectF(0, cashRowRect().bottom(), width(), s.wayRowHeight + s.smallTextSize * 1.5);
}

QString OfferInfoSection::cashDeadlineText() const {
  return sectionDeadline(this, _vm.availableItem().appDealineDateTime());
}

QString OfferInfoSection::marginDeadlineText() const {
  return sectionDeadline(this, _vm.availableItem().appDealineSFDateTime());
}

QString OfferInfoSection::marginTermsText() const {
  const l10n::L10n t = l10n::L10n::of(this);
  const std::optional<IpoApplyDetail>& detail = _vm.store().applyDetail.value();
  const std::optional<std::int64_t> times = detail ? detail->marginTimes : std::nullopt;
  const std::optional<double> rate = detail ? detail->defaultInterestRate : std::nullopt;
  return t.marketTab_leverage() + QStringLiteral(": ") + sectionCount(times) + t.marketTab_double() +
         QStringLiteral(", ") + t.marketTab_financing_interest_rate() + QStringLiteral(": ") + sectionAmount(rate) +
         QStringLiteral("%");
}

QSize OfferInfoSection::sizeHint() const {
  const QRectF margin = marginRowRect();
  return QSize(360, static_cast<int>(std::ceil(margin.isEmpty() ? cashRowRect().bottom() : margin.bottom())));
}

void OfferInfoSection::paintWay(QPainter& p, const QRectF& row, bool chosen, const QString& title,
                                const QStringList& lines) const {
  const theme::IpoOfferingStyle s = style();
  const qreal x = s.horizontalPadding;
  const QRectF radio(x, row.top() + 4, s.radioSize, s.radioSize);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(chosen ? s.accent : s.muted, 1.2));
  p.drawEllipse(radio.adjusted(0.6, 0.6, -0.6, -0.6));
  if (chosen) {
    p.setPen(Qt::NoPen);
    p.setBrush(s.accent);
    p.drawEllipse(radio.adjusted(4, 4, -4, -4));
  }
  const qreal textX = radio.right() + s.radioGap;
  p.setFont(sizedFont(s.rowTextSize));
  p.setPen(s.text);
  p.drawText(QRectF(textX, row.top(), row.width() - textX, s.radioSize + 8), Qt::AlignLeft | Qt::AlignVCenter, title);
  p.setFont(sizedFont(s.smallTextSize));
  p.setPen(s.muted);
  qreal y = row.top() + s.radioSize + 8;
  for (const QString& line : lines) {
    p.drawText(QRectF(textX, y, row.width() - textX, s.smallTextSize * 1.5), Qt::AlignLeft | Qt::AlignVCenter, line);
    y += s.smallTextSize * 1.5;
  }
}

void OfferInfoSection::paintEvent(QPaintEvent*) {
  const theme::IpoOfferingStyle s = style();
  const l10n::L10n t = l10n::L10n::of(this);
  QPainter p(this);
  paintHeading(p, t.marketTab_subscribe_way());
  const OfferType way = _vm.store().offerType.value();
  paintWay(p, cashRowRect(), way == OfferType::CASH, t.marketTab_subscribe_cash(), {cashDeadlineText()});
  if (const QRectF margin = marginRowRect(); !margin.isEmpty()) {
    paintWay(p, margin, way == OfferType::SF, t.marketTab_subscribe_financing(),
             {marginTermsText(), marginDeadlineText()});
  }
}

void OfferInfoSection::mouseReleaseEvent(QMouseEvent* event) {
  if (sectionReleased(event, cashRowRect())) {
    _vm.changeOfferingType(OfferType::CASH);
  } else if (sectionReleased(event, marginRowRect())) {
    _vm.changeOfferingType(OfferType::SF);
  } else {
    QWidget::mouseReleaseEvent(event);
  }
}

// ---- quantity

IntentSelectorSection::IntentSelectorSection(IpoOfferViewModel& vm, std::function<void()> onOpenSheet,
                                             QWidget* parent)
    : OfferSection(vm, parent), _onOpenSheet(std::move(onOpenSheet)) {
  setCursor(Qt::ArrowCursor);
}

QString IntentSelectorSection::lotText() const {
  const l10n::L10n t = l10n::L10n::of(this);
  const std::optional<IpoApplyDetail>& detail = _vm.store().applyDetail.value();
  const std::optional<std::int64_t> lot = detail ? detail->singleVolume : std::nullopt;
  return t.marketTab_one_hand_equal() + (lot ? core::formatNum(static_cast<double>(*lot)) : kSectionNone) +
         t.marketTab_shares();
}

QString IntentSelectorSection::chosenText() const {
  const l10n::L10n t = l10n::L10n::of(this);
  const std::optional<ShareBoundsItem>& item = _vm.store().selectedItem.value();
  const QString hands = item && item->shareHands ? QString::number(*item->shareHands) : QStringLiteral("-");
  const std::optional<double> amount = item ? item->initAmount : std::nullopt;
  return hands + t.marketTab_hand() + QStringLiteral(" (") + sectionAmount(amount) + QStringLiteral(" HKD)");
}

QString IntentSelectorSection::limitText() const {
  const l10n::L10n t = l10n::L10n::of(this);
  const std::optional<IpoApplyDetail>& detail = _vm.store().applyDetail.value();
  QString text = t.marketTab_biggest_cash() + QStringLiteral(": ") +
                 sectionCount(detail ? detail->cashMaxVolume : std::nullopt) + t.marketTab_hand();
  if (detail && detail->offersMargin()) {
    text += QStringLiteral(", ") + t.marketTab_biggest_financing() + QStringLiteral(":") +
            sectionCount(detail->finMaxVolume) + t.marketTab_hand();
  }
  return text;
}

QRectF IntentSelectorSection::chosenRowRect() const {
  const theme::IpoOfferingStyle s;
  return QRectF(s.horizontalPadding, s.headingHeight, width() - 2 * s.horizontalPadding, s.chosenRowHeight);
}

QSize IntentSelectorSection::sizeHint() const {
  const theme::IpoOfferingStyle s;
  return QSize(360, static_cast<int>(std::ceil(chosenRowRect().bottom() + s.limitRowHeight)));
}

void IntentSelectorSection::paintEvent(QPaintEvent*) {
  const theme::IpoOfferingStyle s = style();
  const l10n::L10n t = l10n::L10n::of(this);
  QPainter p(this);
  paintHeading(p, t.marketTab_subscription_shares());
  const QRectF heading(s.horizontalPadding, 0, width() - 2 * s.horizontalPadding, s.headingHeight);
  p.setFont(sizedFont(s.smallTextSize));
  p.setPen(s.muted);
  p.drawText(heading, Qt::AlignRight | Qt::AlignVCenter, lotText());

  const QRectF row = chosenRowRect();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(s.chosenRowBackground);
  p.drawRoundedRect(row, s.chosenRowRadius, s.chosenRowRadius);
  p.setFont(sizedFont(s.rowTextSize));
  p.setPen(s.text);
  p.drawText(row.adjusted(12, 0, -12 - s.dropGlyphSize, 0), Qt::AlignLeft | Qt::AlignVCenter, chosenText());
  theme::paintIconGlyph(p, QRectF(row.right() - 12 - s.dropGlyphSize, row.top(), s.dropGlyphSize, row.height()),
                        kSectionDropGlyph, s.dropGlyphSize, s.muted);

  p.setFont(sizedFont(s.smallTextSize));
  p.setPen(s.muted);
  p.drawText(QRectF(s.horizontalPadding, row.bottom(), width() - 2 * s.horizontalPadding, s.limitRowHeight),
             Qt::AlignLeft | Qt::AlignVCenter, limitText());
}

void IntentSelectorSection::mouseReleaseEvent(QMouseEvent* event) {
  if (sectionReleased(event, chosenRowRect()) && _onOpenSheet) {
    _onOpenSheet();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

// ---- tips

TipsSection::TipsSection(IpoOfferViewModel& vm, QWidget* parent) : OfferSection(vm, parent) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

QString TipsSection::feeText(const std::optional<double>& fee, int fallback) {
  return fee ? QString::fromStdString(shortestRealText(*fee)) : QString::number(fallback);
}

QString TipsSection::tipsText() const {
  const l10n::L10n t = l10n::L10n::of(this);
  const std::optional<IpoApplyDetail>& detail = _vm.store().applyDetail.value();
  const QString cash = feeText(detail ? detail->appFeeCash : std::nullopt, 50);
  const QString margin = feeText(detail ? detail->appFeeSF : std::nullopt, 100);
  return t.marketTab_warm_prompt1(cash, margin) + t.marketTab_warm_prompt_ipo() + t.marketTab_warm_prompt2() +
         t.marketTab_warm_prompt3();
}

int TipsSection::heightForWidth(int width) const {
  const theme::IpoOfferingStyle s;
  const qreal inner = std::max<qreal>(1, width - 2 * s.horizontalPadding);
  const QRectF text = QFontMetricsF(sizedFont(s.tipsTextSize))
                          .boundingRect(QRectF(0, 0, inner, 1e6), Qt::TextWordWrap | Qt::AlignLeft, tipsText());
  return static_cast<int>(std::ceil(s.headingHeight + text.height() + s.horizontalPadding));
}

QSize TipsSection::sizeHint() const { return QSize(360, heightForWidth(std::max(width(), 360))); }

void TipsSection::paintEvent(QPaintEvent*) {
  const theme::IpoOfferingStyle s = style();
  const l10n::L10n t = l10n::L10n::of(this);
  QPainter p(this);
  paintHeading(p, t.marketTab_warm_prompt_title());
  p.setFont(sizedFont(s.tipsTextSize));
  p.setPen(s.muted);
  p.drawText(QRectF(s.horizontalPadding, s.headingHeight, width() - 2 * s.horizontalPadding, height()),
             Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, tipsText());
}

}  // namespace qorvi::module::ipo
