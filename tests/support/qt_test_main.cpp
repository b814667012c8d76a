// GoogleTest entry shared by every test: a QApplication on the platform CTest
// chose (offscreen unless the test asked for Xvfb), named after the CTest
// entry so that entries sharing one executable keep their data folders apart.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  if (const QString name = qEnvironmentVariable("QORVI_TEST_NAME"); !name.isEmpty()) {
    QApplication::setApplicationName(name);
  }
  return RUN_ALL_TESTS();
}
