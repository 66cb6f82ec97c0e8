// The item list on a parsed file, offscreen: filling the drop-down list after the parse (the
// model's reset, the closed box drawn and the list view's first layout), opening it right after
// a fill (its layout made there again) with its rows drawn, paging through it, and the filter
// field: the core's search over every entry alone and with the rows made anew and drawn.
//   list_bench FILE [RUNS]    (the lowest of RUNS runs each, 5 by default)
#include <QApplication>
#include <QKeyEvent>
#include <QListView>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "diagram/itemfilter.h"
#include "model/stepparser.h"
#include "part21/stepfileloader.h"
#include "platform/headlessplatform.h"
#include "platform/heaptuning.h"
#include "shell/ui/itemlistbox.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

double Lowest(int runs, const std::function<void()>& prepare, const std::function<void()>& work) {
  double best = 0;
  for (int run = 0; run < runs; ++run) {
    prepare();
    const auto start = Clock::now();
    work();
    const double ms = Ms(start, Clock::now());
    if (std::getenv("LIST_BENCH_VERBOSE")) std::fprintf(stderr, "  run %d: %.2f ms\n", run, ms);
    if (run == 0 || ms < best) best = ms;
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: list_bench FILE [RUNS]\n");
    return 2;
  }
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The offscreen platform's notices about raising windows and grabbing the keyboard say nothing
  // about the list.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type != QtDebugMsg && !text.contains("does not support") && !text.contains("XDG_RUNTIME_DIR"))
      std::fprintf(stderr, "%s\n", qPrintable(text));
  });
  QApplication app(argc, argv);
  quorvel::TuneHeapForLargeTables();

  using namespace quorvel;
  HeadlessPlatform platform;
  platform.quiet = true;
  WindowState window;
  StepSession session(platform, window);
  OpenStepFile(session, argv[1]);
  ParseStepFile(session);
  if (!session.tableComplete) {
    std::fprintf(stderr, "list_bench: %s\n", platform.lastMessage.c_str());
    return 1;
  }
  const ListState& parsed = window.lists["cmbEntityWahl"];

  ItemListBox box;
  box.resize(420, box.sizeHint().height());
  box.show();
  QApplication::processEvents();
  ListState list;
  QAbstractItemView* view = box.listView();

  // Filling: the parse's list handed to the box as the main window does after a parse.
  const double fill = Lowest(
      runs,
      [&] {
        list = ListState{};
        box.ShowList(list);
        list = parsed;
      },
      [&] {
        box.ShowList(list);
        box.repaint();
        view->doItemsLayout();
      });

  // Opening the drop-down list after a fill, its current row in the middle of the list: the
  // list view's first layout and drawing its rows.
  const double open = Lowest(
      runs,
      [&] {
        box.hidePopup();
        QApplication::processEvents();
        list = parsed;
        list.selected = static_cast<int>(list.items.size() / 2);
        box.ShowList(list);
      },
      [&] {
        box.showPopup();
        view->repaint();
        if (!view->isVisible()) std::fprintf(stderr, "list_bench: the list did not open\n");
      });

  // Paging down the open list, one key at a time, each step drawn.
  constexpr int kSteps = 50;
  const double step = Lowest(runs, [] {}, [&] {
    for (int k = 0; k < kSteps; ++k) {
      QKeyEvent down(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
      QApplication::sendEvent(view, &down);
      view->repaint();
    }
  }) / kSteps;
  box.hidePopup();
  QApplication::processEvents();

  // The filter over every entry: the core's search alone, and with the rows made anew.
  box.model().SetDecoded(true);
  std::printf("list_entries: %zu\n", parsed.items.size());
  double filterWorst = 0;
  for (const char* text : {"#", "point", "Face", "#39999", "zz"}) {
    std::size_t found = 0;
    const double search = Lowest(runs, [] {}, [&] {
      ItemFilter filter;
      filter.SetDecoded(true);  // as the window filters, strings shown decoded
      filter.SetText(text);
      filter.Apply(list.items);
      found = filter.Rows(list.items);
    });
    const double shown = Lowest(
        runs,
        [&] {
          box.model().SetFilter("");
          box.ShowList(list);
        },
        [&] {
          box.model().SetFilter(text);
          box.ShowList(list);
          box.repaint();
        });
    std::printf("list_filter \"%s\": %zu found, search %.2f ms, shown %.2f ms\n", text, found,
                search, shown);
    filterWorst = std::max(filterWorst, shown);
  }
  std::printf("list_fill_ms: %.2f\nlist_open_ms: %.2f\nlist_page_ms: %.2f\n", fill, open, step);
  std::printf("list_filter_ms: %.2f\n", filterWorst);
  return 0;
}
