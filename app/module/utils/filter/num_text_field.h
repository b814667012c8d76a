// The numeric field of the list filters: a filled single-line field with the
// hint "0.00" and a unit at its right end ("%" unless told). Edits longer
// than 13 characters, or that do not read as a decimal being typed (see
// DoubleFormatter), are refused. Every change reports the number, NaN for an
// empty text, a lone "-" or a text that cannot be read.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QLineEdit;

namespace qorvi::module {

class NumTextField final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kMaxLength = 13;

  struct Options {
    std::function<void(double)> onChanged;
    QString unit = QStringLiteral("%");
    bool isUnsigned = false;
    // Decimals allowed; unlimited when absent or below 2.
    std::optional<int> decimals;
  };

  explicit NumTextField(Options options, QWidget* parent = nullptr);

  // The owner's hold on the text: setting it reports nothing.
  [[nodiscard]] QString text() const;
  void setText(const QString& text);
  void clear() { setText({}); }
  [[nodiscard]] QLineEdit* lineEdit() const { return _edit; }
  [[nodiscard]] const Options& options() const { return _options; }

  // What the field reports for `text`.
  [[nodiscard]] static double valueOf(const QString& text);
  // Whether an edit from `previous` to `next` is kept.
  [[nodiscard]] bool accepts(const QString& previous, const QString& next) const;

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void onEdited(const QString& text);
  void applyTheme();
  [[nodiscard]] int unitWidth() const;

  Options _options;
  QLineEdit* _edit;
  QString _lastText;
};

}  // namespace qorvi::module
