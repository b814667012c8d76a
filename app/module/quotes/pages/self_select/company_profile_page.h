// The profile tab: the company's basic data as label and value rows, its main
// business and its profile text, in a scrolling column. Web and mail
// addresses are links only in the website and main-business rows.
#pragma once

#include "app/quote/models/quote_model.h"
#include "json/json.h"

#include <QWidget>
#include <vector>

class QLabel;

namespace qorvi::module::profiles {
class ProfilesPageModel;
}
namespace qorvi::ui {
class StatusContainer;
}

namespace qorvi::module::quotes {

class CompanyProfileViewModel;
class ProfileHtmlView;

class CompanyProfilePage final : public QWidget {
  Q_OBJECT

public:
  struct Row {
    QString label;
    QString value;
    enum class Kind { heading, text, link, html } kind = Kind::text;
  };

  explicit CompanyProfilePage(CompanyProfileViewModel* model, QWidget* parent = nullptr);

  // The column of a company record, top to bottom.
  [[nodiscard]] static std::vector<Row> rowsOf(const Json& companyInfo, const QWidget* context);
  [[nodiscard]] ui::StatusContainer* status() const { return _status; }

private:
  ui::StatusContainer* _status;
};

// The content: one row per entry, the labels a fifth of the width.
class CompanyProfileList final : public QWidget {
  Q_OBJECT

public:
  CompanyProfileList(std::vector<CompanyProfilePage::Row> rows, QWidget* parent = nullptr);

  [[nodiscard]] const std::vector<CompanyProfilePage::Row>& rows() const { return _rows; }
  // The value label of each text and link row, in row order.
  [[nodiscard]] const std::vector<QLabel*>& values() const { return _values; }
  [[nodiscard]] ProfileHtmlView* html() const { return _html; }

private:
  std::vector<CompanyProfilePage::Row> _rows;
  std::vector<QLabel*> _values;
  ProfileHtmlView* _html = nullptr;
};

class CompanyProfileContainer final : public QWidget {
  Q_OBJECT

public:
  CompanyProfileContainer(profiles::ProfilesPageModel& pageModel, quote::QuoteModel quote, QWidget* parent = nullptr);

  [[nodiscard]] CompanyProfileViewModel* model() const { return _model; }
  [[nodiscard]] CompanyProfilePage* page() const { return _page; }

private:
  CompanyProfileViewModel* _model;
  CompanyProfilePage* _page;
};

}  // namespace qorvi::module::quotes
