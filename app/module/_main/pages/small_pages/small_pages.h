// Two plain pages of the tab layout's "/main2" module: customer support and
// the message box (the PDF viewer is pdf_viewer.h). Neither loads anything. The message box
// keeps its white bar with near-black title and arrow in every theme.
#pragma once

#include "app/module/_main/pages/small_pages/pdf_viewer.h"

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

}  // namespace qorvi::module::main2
