// Parvane: builds the application and hands over to the converter window.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Parvane");
  QMainWindow window;
  window.setWindowTitle("Parvane");
  window.show();
  return app.exec();
}
