#include "app/module/ipo/pages/ipo_detail/company_profile.h"

#include "app/module/ipo/pages/ipo_detail/ipo_detail_texts.h"
#include "app/module/utils/base/jump_to_target.h"
#include "app/module/utils/handicap/handicap_module_desc.h"
#include "app/module/ipo/pages/ipo_detail/ipo_detail_paint_p.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/ipo_detail_style.h"
#include "async/spawn.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <cmath>
#include <numeric>

namespace qorvi::module::ipo {

namespace {

constexpr char32_t kProspectusGlyph = theme::glyph::prospectus;

// A line of space, a hairline or a band of the card column.
class Filler final : public QWidget {
public:
  enum class Kind { space, divider, band };
  Filler(Kind kind, qreal height, QWidget* parent = nullptr) : QWidget(parent), _kind(kind) {
    setFixedHeight(static_cast<int>(std::ceil(height)));
    theme::AppTheme::repaintOnChange(this);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::IpoDetailStyle s = detail::detailStyleOf(this);
    QPainter p(this);
    p.fillRect(rect(), _kind == Kind::band ? s.band : s.background);
    if (_kind == Kind::divider) p.fillRect(QRectF(0, 0, width(), 0.5), s.divider);
  }

private:
  Kind _kind;
};

}  // namespace

// ---- lists

class ProfileListCard::Body final : public QWidget {
public:
  explicit Body(ProfileListCard& card) : QWidget(&card), _card(card) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  }

  [[nodiscard]] qreal rowHeight(qreal textSize) const {
    const theme::IpoDetailStyle s = detail::detailStyleOf(this);
    return QFontMetricsF(detail::pixelFont(font(), textSize)).height() + 2 * s.listVerticalSpace;
  }

  [[nodiscard]] QSize sizeHint() const override {
    const theme::IpoDetailStyle s = detail::detailStyleOf(this);
    const qreal h = rowHeight(s.listTitleSize) + qreal(_card._rows.size()) * rowHeight(s.listRowSize);
    return {360, static_cast<int>(std::ceil(h))};
  }
  [[nodiscard]] QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::IpoDetailStyle s = detail::detailStyleOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(rect(), s.background);
    const qreal left = s.horizontalPadding + _card._inset;
    const qreal inner = std::max<qreal>(0, width() - 2 * left);
    const std::vector<Column>& columns = _card._columns;
    const int total = std::accumulate(columns.begin(), columns.end(), 0, [](int n, const Column& c) { return n + c.flex; });
    std::vector<QRectF> boxes;
    qreal x = left;
    for (const Column& c : columns) {
      const qreal w = total > 0 ? inner * c.flex / total : 0;
      boxes.emplace_back(x, 0, w, 0);
      x += w;
    }
    const auto paintRow = [&](qreal top, qreal height, const QStringList& cells) {
      const QFontMetricsF metrics(p.font());
      for (std::size_t i = 0; i < boxes.size() && i < std::size_t(cells.size()); ++i) {
        const QRectF box(boxes[i].left(), top, boxes[i].width(), height);
        const bool name = i == 0;
        const QString text = name ? metrics.elidedText(cells.at(qsizetype(i)), Qt::ElideRight, box.width()) : cells.at(qsizetype(i));
        p.drawText(box, (name ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, text);
      }
    };
    QStringList titles;
    for (const Column& c : columns) titles << c.title;
    p.setFont(detail::pixelFont(font(), s.listTitleSize));
    p.setPen(s.secondaryText);
    const qreal titleHeight = rowHeight(s.listTitleSize);
    paintRow(0, titleHeight, titles);
    p.setFont(detail::pixelFont(font(), s.listRowSize));
    p.setPen(s.text);
    const qreal h = rowHeight(s.listRowSize);
    qreal top = titleHeight;
    for (const QStringList& row : _card._rows) {
      paintRow(top, h, row);
      top += h;
    }
  }

private:
  ProfileListCard& _card;
};

ProfileListCard::ProfileListCard(std::function<Texts()> texts, qreal inset, QWidget* parent)
    : QWidget(parent), _texts(std::move(texts)), _inset(inset) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  _header = new handicap::HandicapModuleDesc(QString(), std::nullopt, this);
  _body = new Body(*this);
  column->addWidget(_header);
  column->addWidget(_body);
  theme::AppTheme::repaintOnChange(_body);
  l10n::L10nProvider::shared().listen(this, [this] { applyTexts(); });
  applyTexts();
}

void ProfileListCard::applyTexts() {
  Texts t = _texts();
  _title = std::move(t.title);
  _columns = std::move(t.columns);
  _header->setTexts(_title);
  _body->updateGeometry();
  _body->update();
}

void ProfileListCard::setRows(std::vector<QStringList> rows) {
  if (rows == _rows) return;
  _rows = std::move(rows);
  _body->updateGeometry();
  _body->update();
}

CornerstoneInvestorCard::CornerstoneInvestorCard(QWidget* parent)
    : ProfileListCard(
          [] {
            const l10n::L10n t;
            return Texts{t.marketTab_cornerstone_investors(),
                         {{t.tradeTab_name(), 30}, {t.marketTab_proportion_plan_shares(), 25}, {t.marketTab_release_date(), 20}}};
          },
          0, parent) {
  setObjectName(QStringLiteral("ipo_cornerstone_investors"));
}

void CornerstoneInvestorCard::setProfile(const std::optional<quote::ipo::CompanyProfileBean>& profile) {
  std::vector<QStringList> rows;
  if (profile) {
    for (const quote::ipo::CornerstoneInvestorItem& i : profile->cornerstoneInvestor) {
      rows.push_back({detail_texts::partyName(i.investor), detail_texts::proportion(i.proportion),
                      detail_texts::releaseDate(i.restrictedEndDate)});
    }
  }
  setRows(std::move(rows));
}

Sponsor::Sponsor(QWidget* parent)
    : ProfileListCard(
          [] {
            const l10n::L10n t;
            return Texts{t.marketTab_sponsor(), {{t.tradeTab_name(), 3}, {t.marketTab_times_last_year(), 1}}};
          },
          theme::IpoDetailStyle{}.partyInset, parent) {
  setObjectName(QStringLiteral("ipo_sponsors"));
}

void Sponsor::setProfile(const std::optional<quote::ipo::CompanyProfileBean>& profile) {
  std::vector<QStringList> rows;
  if (profile) {
    for (const quote::ipo::SponsorItem& i : profile->sponsor) {
      rows.push_back({detail_texts::partyName(i.sponsor), detail_texts::participations(i.nearlyYearNum)});
    }
  }
  setRows(std::move(rows));
}

Underwriter::Underwriter(QWidget* parent)
    : ProfileListCard(
          [] {
            const l10n::L10n t;
            return Texts{t.marketTab_consignee(), {{t.tradeTab_name(), 3}, {t.marketTab_times_last_year(), 1}}};
          },
          theme::IpoDetailStyle{}.partyInset, parent) {
  setObjectName(QStringLiteral("ipo_underwriters"));
}

void Underwriter::setProfile(const std::optional<quote::ipo::CompanyProfileBean>& profile) {
  std::vector<QStringList> rows;
  if (profile) {
    for (const quote::ipo::UnderwriterItem& i : profile->underwriter) {
      rows.push_back({detail_texts::partyName(i.underwriter), detail_texts::participations(i.nearlyYearNum)});
    }
  }
  setRows(std::move(rows));
}

// ---- offering information

class OfferingInfoCard::Body final : public QWidget {
public:
  explicit Body(OfferingInfoCard& card) : QWidget(&card), _card(card) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setMouseTracking(true);
  }

  [[nodiscard]] QRectF linkRect() const {
    const theme::IpoDetailStyle s = detail::detailStyleOf(this);
    const QFontMetricsF metrics(detail::pixelFont(font(), s.linkTextSize));
    const qreal w = s.linkIconSize + s.linkGap + metrics.horizontalAdvance(l10n::L10n::of(this).marketTab_prospectus());
    return {s.horizontalPadding, s.cardTopSpace, w, metrics.height()};
  }
  [[nodiscard]] qreal itemHeight() const {
    const theme::IpoDetailStyle s = detail::detailStyleOf(this);
    return QFontMetricsF(detail::pixelFont(font(), s.itemTextSize)).height() + 2 * s.itemVerticalSpace;
  }
  [[nodiscard]] QSize sizeHint() const override {
    const theme::IpoDetailStyle s = detail::detailStyleOf(this);
    const qreal h = linkRect().bottom() + s.linkSpaceAfter + qreal(_card._items.size()) * itemHeight();
    return {360, static_cast<int>(std::ceil(h))};
  }
  [[nodiscard]] QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::IpoDetailStyle s = detail::detailStyleOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(rect(), s.background);
    const QRectF link = linkRect();
    theme::paintIconGlyph(p, QRectF(link.left(), link.top(), s.linkIconSize, link.height()), kProspectusGlyph,
                          s.linkIconSize, s.link);
    p.setFont(detail::pixelFont(font(), s.linkTextSize));
    p.setPen(s.link);
    p.drawText(link.adjusted(s.linkIconSize + s.linkGap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
               l10n::L10n::of(this).marketTab_prospectus());

    p.setFont(detail::pixelFont(font(), s.itemTextSize));
    const qreal inner = std::max<qreal>(0, width() - 2 * s.horizontalPadding);
    const qreal labelWidth = inner * 2 / 6;
    const qreal h = itemHeight();
    qreal top = link.bottom() + s.linkSpaceAfter;
    const QFontMetricsF metrics(p.font());
    for (const Item& item : _card._items) {
      p.setPen(s.tertiaryText);
      p.drawText(QRectF(s.horizontalPadding, top, labelWidth, h), Qt::AlignLeft | Qt::AlignVCenter, item.label);
      p.setPen(s.text);
      const QRectF value(s.horizontalPadding + labelWidth, top, inner - labelWidth, h);
      p.drawText(value, Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(item.value, Qt::ElideRight, value.width()));
      top += h;
    }
  }

  void mouseMoveEvent(QMouseEvent* event) override {
    setCursor(linkRect().contains(event->position()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && linkRect().contains(event->position()) && _card._onProspectus) {
      _card._onProspectus();
    }
  }

private:
  OfferingInfoCard& _card;
};

OfferingInfoCard::OfferingInfoCard(std::function<void()> onProspectus, QWidget* parent)
    : QWidget(parent), _onProspectus(std::move(onProspectus)) {
  setObjectName(QStringLiteral("ipo_offering_info"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  _header = new handicap::HandicapModuleDesc(l10n::L10n::of(this).ipo_detail_subscription_info(), std::nullopt, this);
  _body = new Body(*this);
  column->addWidget(_header);
  column->addWidget(_body);
  theme::AppTheme::repaintOnChange(_body);
  l10n::L10nProvider::shared().listen(this, [this] {
    _header->setTexts(l10n::L10n::of(this).ipo_detail_subscription_info());
    setDetails(_details);
  });
  setDetails(std::nullopt);
}

void OfferingInfoCard::setDetails(const std::optional<quote::ipo::OfferingDetails>& details) {
  _details = details;
  const l10n::L10n t = l10n::L10n::of(this);
  _items = {{t.ipo_detail_price(), detail_texts::cardPrice(details)},
            {t.marketTab_issuing_equity(), detail_texts::placingShares(details)},
            {t.marketTab_subscribed(), detail_texts::subMultiple(details)},
            {t.marketTab_each_number_of_shares(), detail_texts::oneLotShare(details)},
            {t.marketTab_min_subscription_amount(), detail_texts::admissionFee(details)}};
  _body->updateGeometry();
  _body->update();
}

QRect OfferingInfoCard::prospectusRect() const {
  return _body->linkRect().translated(_body->pos()).toAlignedRect();
}

// ---- the column

CompanyProfile::CompanyProfile(QWidget* parent, Options options) : QWidget(parent), _options(std::move(options)) {
  setObjectName(QStringLiteral("ipo_company_profile"));
  if (!_options.canOpen) _options.canOpen = &module::canLaunchUrl;
  if (!_options.open) _options.open = &module::launchUrl;
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  const theme::IpoDetailStyle s = theme::IpoDetailStyle{};
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  _offering = new OfferingInfoCard([this] { async::spawn(openProspectus()); }, this);
  _cornerstone = new CornerstoneInvestorCard(this);
  _sponsor = new Sponsor(this);
  _underwriter = new Underwriter(this);
  const auto gapAndDivider = [&] {
    column->addWidget(new Filler(Filler::Kind::space, s.cardGap, this));
    column->addWidget(new Filler(Filler::Kind::divider, 1, this));
  };
  column->addWidget(_offering);
  gapAndDivider();
  column->addWidget(_cornerstone);
  gapAndDivider();
  column->addWidget(_sponsor);
  gapAndDivider();
  column->addWidget(_underwriter);
  column->addWidget(new Filler(Filler::Kind::space, s.cardGap, this));
  column->addWidget(new Filler(Filler::Kind::band, s.cardBand, this));
}

void CompanyProfile::setData(const std::optional<quote::ipo::CompanyProfileBean>& profile,
                             const std::optional<quote::ipo::OfferingDetails>& details) {
  _offering->setDetails(details);
  _cornerstone->setProfile(profile);
  _sponsor->setProfile(profile);
  _underwriter->setProfile(profile);
}

void CompanyProfile::setNoticeUrl(std::optional<QString> url) { _noticeUrl = std::move(url); }

QCoro::Task<bool> CompanyProfile::openProspectus() {
  // The address comes from the service: only a web address leaves the application.
  const std::optional<QUrl> url = detail_texts::openableProspectus(_noticeUrl);
  if (!url) co_return false;
  const UrlCheck canOpen = _options.canOpen;
  const UrlCheck open = _options.open;
  QCoro::Task<bool> asked = canOpen(*url);
  if (!co_await std::move(asked)) co_return false;
  QCoro::Task<bool> opened = open(*url);
  co_return co_await std::move(opened);
}

}  // namespace qorvi::module::ipo
