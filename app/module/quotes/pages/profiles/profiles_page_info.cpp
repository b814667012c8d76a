#include "app/module/quotes/pages/profiles/profiles_page_info.h"

#include "app/core/enums/market_enums.h"
#include "app/core/utils/symbol_utils.h"
#include "app/module/quotes/widgets/profile_scaffold.h"
#include "app/providers/l10n/l10n.h"
#include "app_theme/app_theme.h"
#include "app_theme/profile_style.h"

#include <QGridLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTextDocument>
#include <QVBoxLayout>
#include <cmath>

namespace qorvi::module::quotes {

namespace {

const QString kSheetDash = QStringLiteral("--");

QString sheetTextOf(const Json& record, const char* key) {
  if (!record.is_object()) return kSheetDash;
  const auto it = record.find(key);
  if (it == record.end()) return kSheetDash;
  if (it->is_string()) {
    const QString text = QString::fromStdString(it->get<std::string>());
    return text.isEmpty() ? kSheetDash : text;
  }
  if (it->is_number_integer()) return QString::number(it->get<qint64>());
  if (it->is_number()) return QString::number(it->get<double>(), 'g', 15);
  return kSheetDash;
}

const QRegularExpression& sheetLinkPattern() {
  static const QRegularExpression pattern(
      QStringLiteral(R"((https?://[^\s<>"'，。；、]+|www\.[^\s<>"'，。；、]+|[A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(?:\.[A-Za-z0-9-]+)+))"),
      QRegularExpression::CaseInsensitiveOption);
  return pattern;
}

QString sheetHrefOf(const QString& link) {
  if (link.contains(u'@') && !link.contains(u'/')) return QStringLiteral("mailto:") + link;
  if (link.startsWith(QLatin1String("www."), Qt::CaseInsensitive)) return QStringLiteral("http://") + link;
  return link;
}

}  // namespace

ProfileHtmlView::ProfileHtmlView(const QString& html, QWidget* parent) : QTextBrowser(parent) {
  setOpenLinks(false);
  setOpenExternalLinks(false);
  setFrameShape(QFrame::NoFrame);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  viewport()->setAutoFillBackground(false);
  setHtml(sanitized(html));
  connect(this, &QTextBrowser::anchorClicked, this, [](const QUrl& url) { profiles_pages::openLink(url); });
}

QVariant ProfileHtmlView::loadResource(int, const QUrl&) {
  ++_refused;
  return {};
}

QString ProfileHtmlView::sanitized(const QString& html) {
  QString out = html;
  // Elements whose content is code or another document go whole.
  static const QRegularExpression blocks(QStringLiteral(R"(<\s*(script|style|iframe|object|embed|frame|frameset|svg)\b[^>]*>.*?<\s*/\s*\1\s*>)"),
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
  out.remove(blocks);
  // Tags that name a resource or open one: gone, their text kept.
  static const QRegularExpression tags(
      QStringLiteral(R"(<\s*/?\s*(script|style|img|image|iframe|object|embed|frame|frameset|link|meta|base|svg|video|audio|source|picture|input|form)\b[^>]*>)"),
      QRegularExpression::CaseInsensitiveOption);
  out.remove(tags);
  // Inline styles may name a background picture.
  static const QRegularExpression styles(QStringLiteral(R"(\s(style|background|src)\s*=\s*("[^"]*"|'[^']*'|[^\s>]+))"),
                                         QRegularExpression::CaseInsensitiveOption);
  out.remove(styles);
  return out;
}

int ProfileHtmlView::heightForWidth(int width) const {
  QTextDocument* doc = document()->clone();
  doc->setTextWidth(std::max(1, width));
  const int h = static_cast<int>(std::ceil(doc->size().height()));
  delete doc;
  return h;
}

QSize ProfileHtmlView::sizeHint() const { return {200, heightForWidth(std::max(width(), 200))}; }

std::vector<ProfilesInfo::Row> ProfilesInfo::rowsOf(const Json& c) {
  const l10n::L10n t{};
  const QString symbol = sheetTextOf(c, "symbol");
  const bool us = core::SymbolUtils::market(symbol == kSheetDash ? QString() : symbol) == core::MarketType::us;
  const auto joined = [&c](const char* key) {
    const QString text = sheetTextOf(c, key);
    return text == kSheetDash ? text : QString(text).replace(QStringLiteral("<br>"), QStringLiteral(", "));
  };
  std::vector<Row> rows;
  rows.push_back({t.quotes_profiles_company_code(), symbol});
  rows.push_back({t.quotes_profiles_company_name_cn(), sheetTextOf(c, "cnComName")});
  rows.push_back({t.quotes_profiles_company_name_es(), sheetTextOf(c, "enComName")});
  rows.push_back({t.quotes_profiles_time_to_market(), sheetTextOf(c, "listDate")});
  if (!us) rows.push_back({t.quotes_profiles_establishment_date(), sheetTextOf(c, "foundDate")});
  rows.push_back({t.quotes_profiles_registration_place(), sheetTextOf(c, "regAddress")});
  rows.push_back({t.quotes_profiles_company_chairman(), sheetTextOf(c, "chairman")});
  rows.push_back({t.quotes_profiles_company_secretary(), joined("companySecretary")});
  if (us) {
    rows.push_back({t.quotes_profiles_audit_institution(), joined("auditors")});
    rows.push_back({t.quotes_profiles_company_type(), sheetTextOf(c, "comType")});
  }
  rows.push_back({t.quotes_profiles_business_office_place(), sheetTextOf(c, "comAddress")});
  const QString staff = sheetTextOf(c, "numberOfEmployees");
  rows.push_back({t.quotes_profiles_staff_number(), staff == kSheetDash ? QStringLiteral("0") : staff});
  rows.push_back({t.quotes_profiles_market_belongs(), sheetTextOf(c, "market")});
  rows.push_back({t.quotes_profiles_phone(), sheetTextOf(c, "telephone")});
  if (!us) rows.push_back({t.quotes_profiles_email(), sheetTextOf(c, "email")});
  rows.push_back({t.quotes_profiles_website(), sheetTextOf(c, "website"), Row::Kind::link});
  rows.push_back({t.quotes_profiles_business_main(), sheetTextOf(c, "comBusiness"), Row::Kind::link});
  rows.push_back({t.quotes_profiles_company_profile(), sheetTextOf(c, "comProfile"), Row::Kind::html});
  return rows;
}

QString ProfilesInfo::linkedHtml(const QString& text) {
  QString out;
  qsizetype at = 0;
  auto matches = sheetLinkPattern().globalMatch(text);
  while (matches.hasNext()) {
    const auto m = matches.next();
    out += text.mid(at, m.capturedStart() - at).toHtmlEscaped();
    const QString link = m.captured(0);
    out += QStringLiteral("<a href=\"%1\">%2</a>").arg(sheetHrefOf(link).toHtmlEscaped(), link.toHtmlEscaped());
    at = m.capturedEnd();
  }
  out += text.mid(at).toHtmlEscaped();
  return out;
}

ProfilesInfo::ProfilesInfo(profiles_pages::PageArguments arguments, QWidget* parent)
    : QWidget(parent), _arguments(std::move(arguments)), _rows(rowsOf(_arguments.dataSource)) {
  const theme::ProfileSheetStyle s = theme::ProfileStyles::of(this).sheet;
  auto* sheet = new QWidget;
  sheet->setAutoFillBackground(true);
  QPalette pal = sheet->palette();
  pal.setColor(QPalette::Window, s.background);
  sheet->setPalette(pal);
  auto* grid = new QGridLayout(sheet);
  grid->setContentsMargins(static_cast<int>(s.sidePadding), static_cast<int>(s.paddingV), static_cast<int>(s.sidePadding),
                           static_cast<int>(s.paddingV));
  grid->setHorizontalSpacing(static_cast<int>(s.gap));
  grid->setVerticalSpacing(static_cast<int>(s.paddingV));
  grid->setColumnStretch(0, s.labelFlex);
  grid->setColumnStretch(1, s.valueFlex);
  QFont f = font();
  f.setPixelSize(s.pixelSize);
  int r = 0;
  for (const Row& row : _rows) {
    auto* label = new QLabel(row.label);
    label->setFont(f);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QPalette lp = label->palette();
    lp.setColor(QPalette::WindowText, s.labelFg);
    label->setPalette(lp);
    grid->addWidget(label, r, 0, Qt::AlignTop);
    if (row.kind == Row::Kind::html) {
      _html = new ProfileHtmlView(row.value == kSheetDash ? QString() : row.value);
      _html->setFont(f);
      if (row.value == kSheetDash) _html->setPlainText(kSheetDash);
      grid->addWidget(_html, r, 1, Qt::AlignTop);
    } else {
      auto* value = new QLabel;
      value->setFont(f);
      value->setWordWrap(true);
      value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
      QPalette vp = value->palette();
      vp.setColor(QPalette::WindowText, s.valueFg);
      value->setPalette(vp);
      if (row.kind == Row::Kind::link) {
        // Links underlined in the link colour; a tap opens them by the rule.
        value->setTextFormat(Qt::RichText);
        value->setText(linkedHtml(row.value).replace(
            QStringLiteral("<a href"),
            QStringLiteral("<a style=\"color:%1;text-decoration:underline\" href").arg(s.link.name())));
        value->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
        value->setOpenExternalLinks(false);
        connect(value, &QLabel::linkActivated, value, [](const QString& link) { profiles_pages::openLink(QUrl(link)); });
      } else {
        value->setTextFormat(Qt::PlainText);
        value->setText(row.value);
      }
      grid->addWidget(value, r, 1, Qt::AlignTop);
      _values.push_back(value);
    }
    ++r;
  }
  grid->setRowStretch(r, 1);
  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setWidget(sheet);
  ProfileScaffold::Options o;
  o.symbol = _arguments.assetId;
  o.title = l10n::L10n{}.quotes_profiles_company_profile_detail();
  o.body = scroll;
  o.refresh = _arguments.fetchData;
  o.refreshable = true;
  _scaffold = new ProfileScaffold(std::move(o));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_scaffold);
}

}  // namespace qorvi::module::quotes
