// The document viewer behind "/main2/pdfViewer": the title in its bar, then a
// tool row (previous and next page, "page / pages", zoom out and in, save a
// copy) over the document's pages. The document comes from `url` with the
// trading session of the account signed in for trading when there is one
// (statements answer only it), else as a plain download; it is kept in a
// private temporary file while the page lives. A failed fetch or an
// unreadable file shows the error line in place of the pages.
#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

class QPdfDocument;
class QPdfView;
class QStackedLayout;
class QTemporaryDir;
class QToolButton;

namespace qorvi::ui {
class GeneralScaffold;
class TextCommon;
}  // namespace qorvi::ui

namespace qorvi::module::main2 {

class PdfViewer final : public QWidget {
  Q_OBJECT

public:
  enum class State { empty, loading, shown, failed };

  explicit PdfViewer(QString title, QString url = {}, QWidget* parent = nullptr);
  ~PdfViewer() override;

  [[nodiscard]] const QString& title() const { return _title; }
  [[nodiscard]] const QString& url() const { return _url; }
  [[nodiscard]] ui::GeneralScaffold* scaffold() const { return _scaffold; }
  [[nodiscard]] State state() const { return _state; }
  [[nodiscard]] QPdfDocument* document() const { return _document; }
  [[nodiscard]] QPdfView* pages() const { return _view; }
  // 0-based page shown at the top, and the page count.
  [[nodiscard]] int currentPage() const;
  [[nodiscard]] int pageCount() const;
  [[nodiscard]] qreal zoom() const;
  // "3 / 12"; empty before a document shows.
  [[nodiscard]] QString pageText() const;
  [[nodiscard]] QString statusText() const;

  void goToPage(int page);
  void nextPage() { goToPage(currentPage() + 1); }
  void previousPage() { goToPage(currentPage() - 1); }
  // By steps of 25 %, from 25 % to 400 %.
  void zoomIn();
  void zoomOut();
  // A copy where the save panel says; false when cancelled or not written.
  QCoro::Task<bool> saveCopy();
  // Writes the shown document to `path` (replacing a file there).
  bool saveCopyTo(const QString& path) const;

private:
  QCoro::Task<void> load();
  void setState(State state);
  void refreshTools();

  QString _title;
  QString _url;
  State _state = State::empty;
  ui::GeneralScaffold* _scaffold = nullptr;
  QPdfDocument* _document = nullptr;
  QPdfView* _view = nullptr;
  QStackedLayout* _stack = nullptr;
  ui::TextCommon* _status = nullptr;
  ui::TextCommon* _pageLabel = nullptr;
  QToolButton* _previous = nullptr;
  QToolButton* _next = nullptr;
  QToolButton* _zoomOut = nullptr;
  QToolButton* _zoomIn = nullptr;
  QToolButton* _save = nullptr;
  std::unique_ptr<QTemporaryDir> _files;
  QString _file;
};

}  // namespace qorvi::module::main2
