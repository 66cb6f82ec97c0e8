// The label windows in the running program, offscreen: the prompt for a link the database does
// not know hands the typed label to the link and the database; the database window shows the
// database, edits an entry through its editor and writes the file when Escape closes it.
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "labels/ui/frmdatabase.h"
#include "shell/ui/mainwindow.h"

using namespace quorvel;

class LabelWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void promptGivesTheLinkItsLabel();
  void databaseWindowEditsAndWritesOnClose();

 private:
  // The next modal dialog is handed to the answer as soon as it shows.
  void AnswerNextDialog(std::function<void(QWidget*)> answer) { answer_ = std::move(answer); }
  QString DataDir() const { return QString::fromLocal8Bit(qgetenv("QUORVEL_SETTINGS_DIR")); }

  QTemporaryDir dir_;
  QString file_;
  QTimer dialogTimer_;
  std::function<void(QWidget*)> answer_;
  bool answered_ = false;
  std::unique_ptr<QtPlatform> platform_;
  std::unique_ptr<MainWindow> window_;
};

void LabelWindowsTest::initTestCase() {
  QStandardPaths::setTestModeEnabled(true);
  if (qgetenv("QUORVEL_SETTINGS_DIR").isEmpty())
    qputenv("QUORVEL_SETTINGS_DIR", dir_.filePath("settings").toUtf8());
  file_ = dir_.filePath("gears.stp");
  QFile f(file_);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(
      "ISO-10303-21;\r\nHEADER;\r\nFILE_NAME('g');\r\nENDSEC;\r\nDATA;\r\n"
      "#1=PRODUCT('G-1','drive gear','',(#2));\r\n#2=PRODUCT_CONTEXT('',#3,'mechanical');\r\n"
      "#3=APPLICATION_CONTEXT('design');\r\n#4=GEAR_PAIR('mesh',#1,#5);\r\n"
      "#5=PRODUCT('G-2','driven gear','',(#2));\r\nENDSEC;\r\nEND-ISO-10303-21;\r\n");
  f.close();
  connect(&dialogTimer_, &QTimer::timeout, this, [this] {
    QWidget* modal = QApplication::activeModalWidget();
    // Message boxes (the parse report) are answered as they show.
    if (auto* box = qobject_cast<QMessageBox*>(modal)) return box->accept();
    if (!modal || !answer_) return;
    auto answer = std::move(answer_);
    answer_ = nullptr;
    answered_ = true;
    // Answered after this turn of the timer: a message box the answer brings up is answered by
    // a later turn, which cannot come while this one runs.
    QMetaObject::invokeMethod(this, [answer, modal] { answer(modal); }, Qt::QueuedConnection);
  });
  dialogTimer_.start(20);
}

// Each test starts like a first start: no settings, the starter database in the data folder.
void LabelWindowsTest::init() {
  QFile::remove(DataDir() + "/Quorvel.ini");
  QFile::remove(DataDir() + "/label_database.csv");
  answered_ = false;
  platform_ = std::make_unique<QtPlatform>();
  window_ = std::make_unique<MainWindow>(*platform_);
  window_->Start(QString());
  QVERIFY(window_->isVisible());
  QVERIFY(window_->core().labelDatabase.LabelDatabaseCount() > 150);
}

void LabelWindowsTest::cleanup() {
  window_.reset();
  platform_.reset();
}

void LabelWindowsTest::promptGivesTheLinkItsLabel() {
  frmHaupt& core = window_->core();
  core.Form_FileDropped(file_.toStdString());
  window_->toolbarAction("ParseFile")->trigger();
  ListState& list = core.window.lists["cmbEntityWahl"];
  auto place = [&](const std::string& entry) {
    const auto it = std::find(list.items.begin(), list.items.end(), entry);
    QVERIFY(it != list.items.end());
    core.cmbEntityWahl_Click(static_cast<int>(it - list.items.begin()));
    core.picDiagram_DblClick();
  };
  place("#4=GEAR_PAIR");
  QString shown;
  AnswerNextDialog([&](QWidget* prompt) {
    QCOMPARE(prompt->objectName(), QString("frmNeuesLabel"));
    shown = prompt->findChild<QLabel*>("lblSourceItem")->text() + " | " +
            prompt->findChild<QLabel*>("lblTargetItem")->text() + " | " +
            prompt->findChild<QLabel*>("lblRank")->text();
    prompt->findChild<QRadioButton*>("optOptonal")->click();
    // Typed, and Enter let go in the field: the field keeps key releases to itself.
    auto* field = prompt->findChild<QLineEdit*>("txtNeuesLabel");
    field->setFocus();
    // One character is not a label: the prompt says so (a message box) and stays open.
    QTest::keyClicks(field, "d");
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(prompt->isVisible());
    QTest::keyClicks(field, "river");
    QTest::keyClick(field, Qt::Key_Return);
  });
  place("#1=PRODUCT");
  QVERIFY(answered_);
  QCOMPARE(shown, QString("#4=GEAR_PAIR | #1=PRODUCT | as 1. entity reference"));
  const Diagram& diagram = core.diagram;
  QCOMPARE(diagram.LinkCount(), 1);
  QCOMPARE(diagram.Link(1).Style, 2.0f);
  QCOMPARE(QString::fromStdString(diagram.Label(diagram.Link(1).LabelIndex).Text),
           QString("driver"));
  const LabelRecord& added = core.labelDatabase.Record(core.labelDatabase.LabelDatabaseCount());
  QCOMPARE(QString::fromStdString(added.SourceItem + ";" + added.TargetItem + ";" + added.Rank +
                                  ";" + added.LabelText),
           QString("GEAR_PAIR;PRODUCT;1;driver"));
  QVERIFY(!added.IsMandatory);
}

void LabelWindowsTest::databaseWindowEditsAndWritesOnClose() {
  window_->menuAction("mnuDatabase")->trigger();
  auto* database = window_->findChild<frmDatabase*>();
  QVERIFY(database && database->isVisible());
  // Its opening size is larger than the offscreen screen: it is fitted to it.
  QTRY_VERIFY(database->screen()->availableGeometry().contains(database->frameGeometry()));
  auto* grid = database->findChild<QTableView*>("grdDatabase");
  const int count = window_->core().labelDatabase.LabelDatabaseCount();
  QCOMPARE(grid->model()->rowCount(), count);
  QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QString("Source Item"));
  QCOMPARE(database->findChild<QLabel*>("NumberOfSets")->text(),
           QString("Number of Labels in Database: %1").arg(count));

  // The third row is edited: the editor shows its record and takes the new name.
  grid->selectRow(2);
  const int record = grid->model()->index(2, 0).data().toInt();
  QString source;
  AnswerNextDialog([&](QWidget* editor) {
    QCOMPARE(editor->objectName(), QString("frmEditLabel"));
    source = editor->findChild<QLabel*>("lblSource")->text();
    editor->findChild<QLineEdit*>("txtName")->setText("renamed");
    editor->findChild<QCheckBox*>("chkMandatory")->setChecked(false);
    editor->findChild<QPushButton*>("cmdApply")->click();
  });
  database->findChild<QPushButton*>("cmdEdit")->click();
  QVERIFY(answered_);
  const LabelRecord& edited = window_->core().labelDatabase.Record(record);
  QCOMPARE(QString::fromStdString(edited.SourceItem), source);
  QCOMPARE(QString::fromStdString(edited.LabelText), QString("renamed"));
  QCOMPARE(grid->model()->index(2, 4).data().toString(), QString("renamed"));
  QCOMPARE(grid->model()->index(2, 5).data().toString(), QString("False"));

  // Escape, released, closes the window, which writes the database to its file.
  QTest::keyPress(database, Qt::Key_Escape);
  QTest::keyRelease(database, Qt::Key_Escape);
  QTRY_VERIFY(!window_->findChild<frmDatabase*>());
  QFile written(DataDir() + "/label_database.csv");
  QVERIFY(written.open(QIODevice::ReadOnly));
  QVERIFY(written.readAll().contains(";renamed;False\r\n"));
}

QTEST_MAIN(LabelWindowsTest)
#include "labelwindows_test.moc"
