// The application object of both programs. Memory running out in any event handler ends that
// handler, not the program: the user is told and the program goes on. The core's commands
// catch it themselves where they can put their state right; this is the last line.
#pragma once

#include <QApplication>
#include <QString>

namespace quorvel {

class GuardedApplication : public QApplication {
 public:
  GuardedApplication(int& argc, char** argv, const QString& programName);
  bool notify(QObject* receiver, QEvent* event) override;

 private:
  QString programName_;
};

}  // namespace quorvel
