// The company's data sheet ("/profiles_info", "公司简介明细"): label and value
// rows, the founding date and e-mail only for non-US companies, the auditors
// and company type only for US ones. The website and main business rows
// show their web and mail addresses as links; the company profile is the
// service's HTML shown without scripts, images or any other resource, its
// links held to the same rule.
#pragma once

#include "app/module/quotes/pages/profiles/profiles_page_parts.h"

#include <QTextBrowser>
#include <QWidget>
#include <vector>

class QLabel;

namespace qorvi::module::quotes {

class ProfileScaffold;

// Shows HTML as text and never fetches a resource it names.
class ProfileHtmlView final : public QTextBrowser {
  Q_OBJECT

public:
  explicit ProfileHtmlView(const QString& html, QWidget* parent = nullptr);

  [[nodiscard]] QVariant loadResource(int type, const QUrl& name) override;
  // How many resources the document asked for (all refused).
  [[nodiscard]] int refusedResources() const { return _refused; }
  // The markup kept of `html`: no scripts, styles, images, frames or objects.
  [[nodiscard]] static QString sanitized(const QString& html);

  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;
  [[nodiscard]] QSize sizeHint() const override;

private:
  int _refused = 0;
};

class ProfilesInfo final : public QWidget {
  Q_OBJECT

public:
  struct Row {
    QString label;
    QString value;
    enum class Kind { text, link, html } kind = Kind::text;
  };

  explicit ProfilesInfo(profiles_pages::PageArguments arguments, QWidget* parent = nullptr);

  // The rows of a company record, in order.
  [[nodiscard]] static std::vector<Row> rowsOf(const Json& companyInfo);
  // A value with its web and mail addresses as links (HTML, the rest escaped).
  [[nodiscard]] static QString linkedHtml(const QString& text);

  [[nodiscard]] ProfileScaffold* scaffold() const { return _scaffold; }
  [[nodiscard]] const std::vector<Row>& rows() const { return _rows; }
  [[nodiscard]] ProfileHtmlView* htmlView() const { return _html; }
  [[nodiscard]] const std::vector<QLabel*>& valueLabels() const { return _values; }

private:
  profiles_pages::PageArguments _arguments;
  std::vector<Row> _rows;
  ProfileScaffold* _scaffold = nullptr;
  ProfileHtmlView* _html = nullptr;
  std::vector<QLabel*> _values;
};

}  // namespace qorvi::module::quotes
