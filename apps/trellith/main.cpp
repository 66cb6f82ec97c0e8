// Trellith: builds the application and hands over to the main window.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Trellith");
  QMainWindow window;
  window.setWindowTitle("Trellith");
  window.resize(800, 560);
  window.show();
  return app.exec();
}
