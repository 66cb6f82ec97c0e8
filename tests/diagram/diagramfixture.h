// A diagram on a small parsed file, with scripted answers for the label lookup and the windows
// the diagram asks for.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "diagram/diagram.h"
#include "model/stepparser.h"
#include "part21/stepfileloader.h"
#include "support/stepfixture.h"

namespace quorvel {

using testing::StepText;
using Strings = std::vector<std::string>;

// Labels every new link with a fixed text and reports it optional when asked to.
struct ScriptedLabels : LinkLabelSource {
  Diagram* diagram = nullptr;
  bool mandatory = true;
  std::string text;
  std::vector<std::pair<int, int>> asked;
  bool LookupLinkLabel(std::int32_t from, std::int32_t to) override {
    asked.emplace_back(from, to);
    if (!text.empty()) diagram->NeuesLabel(text + std::to_string(asked.size()));
    return mandatory;
  }
};

// Answers the label dialog with a fixed text and records the other calls.
struct ScriptedHost : DiagramHost {
  std::string labelText;
  std::vector<std::int32_t> editLinks;
  int diagnostics = 0, snapshots = 0;
  std::string AskLabelText() override { return labelText; }
  void EditLinks(std::int32_t box) override { editLinks.push_back(box); }
  void ShowDiagnostics() override { ++diagnostics; }
  void CopySnapshot() override { ++snapshots; }
};

struct DiagramTest : ::testing::Test, testing::StepFixture {
  UserSettings settings;
  Diagram diagram{platform, session, settings};
  ScriptedLabels labels;
  ScriptedHost host;

  DiagramTest() {
    session.hooks = &defaultHooks;
    labels.diagram = &diagram;
    diagram.Labels = &labels;
    diagram.Host = &host;
    diagram.View.FensterWidth = 9000;
    diagram.View.FensterHeight = 6000;
  }
  // #1 refers to #2; #3 to #1 and #2; #4 twice to #3.
  void Parse(std::initializer_list<std::string> data = {
                 "#1=PRODUCT('p','name',$,(#2));", "#2=CONTEXT('c');", "#3=DEFINITION(#1,#2,'x');",
                 "#4=OTHER_THING(#3,#3);"}) {
    std::string text =
        StepText({"ISO-10303-21;", "HEADER;", "FILE_NAME('x');", "ENDSEC;", "DATA;"});
    for (const std::string& line : data) text += line + "\r\n";
    text += StepText({"ENDSEC;", "END-ISO-10303-21;"});
    OpenStepFile(session, dir.Write("d.stp", text));
    ParseStepFile(session);
    ASSERT_TRUE(session.tableComplete);
    platform.messages.clear();
    diagram.InstanceTableReplaced();
  }
  ListState& List() { return window.lists["cmbEntityWahl"]; }
  // Selects the list entry and places it; returns the new box.
  std::int32_t Place(const std::string& entry, double x, double y) {
    const auto it = std::find(List().items.begin(), List().items.end(), entry);
    EXPECT_NE(it, List().items.end()) << entry;
    List().selected = static_cast<int>(it - List().items.begin());
    diagram.PlacePointX = x;
    diagram.PlacePointY = y;
    diagram.AddItemToDiagram();
    return diagram.BoxCount();
  }
  std::vector<DisplayItem> Items(DrawKind kind) {
    std::vector<DisplayItem> out;
    for (const DisplayItem& i : diagram.Display().items)
      if (i.kind == kind) out.push_back(i);
    return out;
  }

  SessionHooks defaultHooks;
};

}  // namespace quorvel
