// The document page of the route "/doc_detail_webview": a remotely configured
// help or instruction document shown as HTML in the theme's colours, under a
// bar with its title. The documents come from the document configuration
// manager, which the composition root binds (setDocuments); a fetch that fails
// still shows whatever the manager falls back to, and the page always ends
// in the success state.
#pragma once

#include "app/module/utils/base/load_status_view.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace qorvi::webview {

class HtmlPageBar;
class InAppWebView;

// One document in one language.
struct DocumentText {
  std::optional<QString> title;
  std::optional<QString> content;
};

struct DocDetailDocuments {
  // Fetches the configuration of a document id; a failure is ignored.
  std::function<QCoro::Task<void>(QString documentConfigId)> fetchDocConfig;
  // The document of the id for the language and country, falling back to the
  // built-in default document; none for an id without one.
  std::function<std::optional<DocumentText>(QString documentConfigId, QString languageCode, QString countryCode)>
      getTargetDocConfig;
};

class DocDetailWebView final : public QWidget {
  Q_OBJECT

public:
  explicit DocDetailWebView(QString documentConfigId, QWidget* parent = nullptr);

  // The engine's document source; unset, every page shows an empty document.
  static void setDocuments(DocDetailDocuments documents);

  [[nodiscard]] const QString& documentConfigId() const { return _documentConfigId; }
  [[nodiscard]] module::finance::LoadStatus loadStatus() const;
  // The document HTML (the content with its style sheet) and title.
  [[nodiscard]] const QString& docHtml() const { return _docHtml; }
  [[nodiscard]] const QString& docTitle() const { return _docTitle; }
  [[nodiscard]] HtmlPageBar* bar() const { return _bar; }
  [[nodiscard]] InAppWebView* webView() const { return _webView; }

  // Fetches the document, then shows it in the current locale.
  QCoro::Task<void> loadDocData();

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void showDocument();

  QString _documentConfigId;
  QString _docHtml;
  QString _docTitle;
  HtmlPageBar* _bar;
  module::finance::LoadStatusView* _status;
  InAppWebView* _webView;
};

}  // namespace qorvi::webview
