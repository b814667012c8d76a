#include "app/module/quotes/pages/self_select/company_profile_page.h"

#include "app/module/quotes/pages/profiles/profiles_page_info.h"
#include "app/module/quotes/pages/profiles/profiles_page_parts.h"
#include "app/module/quotes/pages/self_select/company_profile_view_model.h"
#include "app/module/quotes/pages/self_select/f10_table_item.h"
#include "app/module/quotes/pages/self_select/profile_html.h"
#include "app/module/utils/tables/common_card/empty_widget.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/status/status_container.h"
#include "app_theme/f10_style.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

namespace qorvi::module::quotes {

namespace {

const QString kDash = QStringLiteral("--");

QString valueOf(const Json& info, const char* key) {
  const QString text = f10Text(info, key);
  return text.isEmpty() ? kDash : text;
}

// Server texts are plain; only the link rows' own markup is rich.
QLabel* textLabel(const QString& text, bool rich, const QColor& color, int pixelSize, QWidget* parent) {
  auto* label = new QLabel(parent);
  QFont f = label->font();
  f.setPixelSize(pixelSize);
  label->setFont(f);
  label->setWordWrap(true);
  label->setTextFormat(rich ? Qt::RichText : Qt::PlainText);
  label->setText(text);
  label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, color);
  label->setPalette(pal);
  return label;
}

}  // namespace

std::vector<CompanyProfilePage::Row> CompanyProfilePage::rowsOf(const Json& c, const QWidget* context) {
  const l10n::L10n t = l10n::L10n::of(context);
  using Kind = Row::Kind;
  std::vector<Row> rows;
  rows.push_back({t.quotes_profiles_basic_information(), {}, Kind::heading});
  rows.push_back({t.quotes_profiles_company_code(), valueOf(c, "symbol")});
  rows.push_back({t.quotes_profiles_company_name_cn(), valueOf(c, "cnComName")});
  rows.push_back({t.quotes_profiles_company_name_es(), valueOf(c, "enComName")});
  rows.push_back({t.quotes_profiles_time_to_market(), valueOf(c, "listDate")});
  rows.push_back({t.quotes_profiles_establishment_date(), valueOf(c, "foundDate")});
  rows.push_back({t.quotes_profiles_registration_place(), valueOf(c, "regAddress")});
  rows.push_back({t.quotes_profiles_company_chairman(), valueOf(c, "chairman")});
  rows.push_back({t.quotes_profiles_company_secretary(), valueOf(c, "companySecretary").replace(QStringLiteral("<br>"), QStringLiteral(", "))});
  rows.push_back({t.quotes_profiles_business_office_place(), valueOf(c, "comAddress")});
  const QString staff = f10Text(c, "numberOfEmployees");
  rows.push_back({t.quotes_profiles_staff_number(), staff.isEmpty() ? QStringLiteral("0") : staff});
  rows.push_back({t.quotes_profiles_market_belongs(), valueOf(c, "market")});
  rows.push_back({t.quotes_profiles_phone(), valueOf(c, "telephone")});
  rows.push_back({t.quotes_profiles_email(), valueOf(c, "email")});
  rows.push_back({t.quotes_profiles_website(), valueOf(c, "website"), Kind::link});
  rows.push_back({t.quotes_profiles_company_business(), {}, Kind::heading});
  rows.push_back({t.quotes_profiles_business_main(), valueOf(c, "comBusiness"), Kind::link});
  QString profile = f10Text(c, "comProfile");
  profile.remove(QStringLiteral("<u>")).remove(QStringLiteral("</u>"));
  rows.push_back({t.quotes_profiles_company_profile(), profile.isEmpty() ? kDash : profile, Kind::html});
  return rows;
}

CompanyProfileList::CompanyProfileList(std::vector<CompanyProfilePage::Row> rows, QWidget* parent)
    : QWidget(parent), _rows(std::move(rows)) {
  using Kind = CompanyProfilePage::Row::Kind;
  const theme::F10Style s = theme::F10Style::of(this);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(int(s.contentPadding), int(s.contentPadding), int(s.contentPadding), int(s.contentPadding));
  grid->setHorizontalSpacing(int(s.profileRowGap));
  grid->setVerticalSpacing(int(s.profileRowGap));
  grid->setColumnStretch(0, s.labelFlex);
  grid->setColumnStretch(1, s.valueFlex);
  int r = 0;
  for (const CompanyProfilePage::Row& row : _rows) {
    if (row.kind == Kind::heading) {
      if (r > 0) grid->setRowMinimumHeight(r++, int(s.profileSectionGap));
      QLabel* heading = textLabel(row.label, false, s.valueFg, s.profileHeadingPixelSize, this);
      QFont f = heading->font();
      f.setWeight(QFont::Weight(s.profileHeadingWeight));
      heading->setFont(f);
      grid->addWidget(heading, r++, 0, 1, 2);
      continue;
    }
    grid->addWidget(textLabel(row.label, false, s.labelFg, s.profileTextPixelSize, this), r, 0, Qt::AlignTop);
    if (row.kind == Kind::html) {
      _html = new ProfileHtmlView(row.value == kDash ? QString() : whitelistedProfileHtml(row.value), this);
      if (row.value == kDash) _html->setPlainText(kDash);
      QFont f = _html->font();
      f.setPixelSize(s.profileTextPixelSize);
      _html->setFont(f);
      _html->document()->setDefaultFont(f);
      _html->document()->setDocumentMargin(0);
      QPalette pal = _html->palette();
      pal.setColor(QPalette::Text, s.valueFg);
      _html->setPalette(pal);
      // Every block at 1.44 lines, no indent.
      QTextCursor cursor(_html->document());
      cursor.select(QTextCursor::Document);
      QTextBlockFormat block;
      block.setLineHeight(s.profileHtmlLineHeight * 100, QTextBlockFormat::ProportionalHeight);
      block.setLeftMargin(0);
      block.setTextIndent(0);
      cursor.mergeBlockFormat(block);
      grid->addWidget(_html, r++, 1, Qt::AlignTop);
      continue;
    }
    QString text = row.value;
    if (row.kind == Kind::link) {
      // Detected addresses underlined in the link colour, the rest escaped;
      // a click opens only web and mail addresses.
      text = ProfilesInfo::linkedHtml(row.value).replace(
          QStringLiteral("<a href"), QStringLiteral("<a style=\"color:%1;text-decoration:underline\" href").arg(s.link.name()));
    }
    QLabel* value = textLabel(text, row.kind == Kind::link, s.valueFg, s.profileTextPixelSize, this);
    if (row.kind == Kind::link) {
      value->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
      value->setOpenExternalLinks(false);
      connect(value, &QLabel::linkActivated, value, [](const QString& link) { profiles_pages::openLink(QUrl(link)); });
    } else {
      value->setTextInteractionFlags(Qt::NoTextInteraction);
    }
    _values.push_back(value);
    grid->addWidget(value, r++, 1, Qt::AlignTop);
  }
  grid->setRowStretch(r, 1);
}

CompanyProfilePage::CompanyProfilePage(CompanyProfileViewModel* model, QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  ui::StatusContainer::Options options;
  options.controller = model->statusController();
  options.onLoad = [m = QPointer<CompanyProfileViewModel>(model)](QWidget*) { return f10Refresh(m); };
  options.builder = [model](QWidget* p, const ui::StatusExtDataPtr&) -> QWidget* {
    auto* scroll = new QScrollArea(p);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new CompanyProfileList(rowsOf(model->companyInfo(), p));
    // The page's background behind the rows.
    QPalette pal = scroll->palette();
    pal.setColor(QPalette::Window, theme::F10Style::of(p).background);
    scroll->setPalette(pal);
    scroll->viewport()->setPalette(pal);
    scroll->viewport()->setAutoFillBackground(true);
    list->setPalette(pal);
    list->setAutoFillBackground(true);
    scroll->setWidget(list);
    return scroll;
  };
  options.emptyBuilder = [](QWidget* p, const ui::StatusExtDataPtr&) -> QWidget* { return new EmptyWidget(p); };
  _status = new ui::StatusContainer(std::move(options), this);
  column->addWidget(_status);
}

CompanyProfileContainer::CompanyProfileContainer(profiles::ProfilesPageModel& pageModel, quote::QuoteModel quote,
                                                 QWidget* parent)
    : QWidget(parent) {
  _model = new CompanyProfileViewModel(pageModel, std::move(quote), this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  _page = new CompanyProfilePage(_model, this);
  column->addWidget(_page);
}

}  // namespace qorvi::module::quotes
