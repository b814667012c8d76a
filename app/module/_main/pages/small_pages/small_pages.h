// The three plain pages of the tab layout's "/main2" module: customer support,
// the message box and the PDF viewer. None loads anything. The message box
// keeps its white bar with near-black title and arrow in every theme.
#pragma once

#include <QWidget>

namespace qorvi::ui {
class GeneralScaffold;
class TextCommon;
}  // namespace qorvi::ui

namespace qorvi::module::main2 {

class CustomerSupport final : public QWidget {
  Q_OBJECT

public:
  inline static const QString kContactText = QStringLiteral("如需要支持，请联系XXX");

  explicit CustomerSupport(QWidget* parent = nullptr);

  [[nodiscard]] ui::GeneralScaffold* scaffold() const { return _scaffold; }
  [[nodiscard]] ui::TextCommon* title() const { return _title; }

private:
  ui::GeneralScaffold* _scaffold = nullptr;
  ui::TextCommon* _title = nullptr;
};

class MessageBox final : public QWidget {
  Q_OBJECT

public:
  explicit MessageBox(QWidget* parent = nullptr);

  [[nodiscard]] ui::GeneralScaffold* scaffold() const { return _scaffold; }
  [[nodiscard]] ui::TextCommon* title() const { return _title; }
  [[nodiscard]] ui::TextCommon* body() const { return _body; }

private:
  ui::GeneralScaffold* _scaffold = nullptr;
  ui::TextCommon* _title = nullptr;
  ui::TextCommon* _body = nullptr;
};

// Shows only its title: the route hands it nothing else.
class PdfViewer final : public QWidget {
  Q_OBJECT

public:
  explicit PdfViewer(QString title, QWidget* parent = nullptr);

  [[nodiscard]] const QString& title() const { return _title; }
  [[nodiscard]] ui::GeneralScaffold* scaffold() const { return _scaffold; }

private:
  QString _title;
  ui::GeneralScaffold* _scaffold = nullptr;
};

}  // namespace qorvi::module::main2
