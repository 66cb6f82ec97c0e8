// The starter label database shipped with the program: a complete label file in the form the
// program writes, whose records label the links of real product-structure and building files.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "diagram/diagramfixture.h"
#include "labels/labeldatabase.h"
#include "labels/newlabelprompt.h"

namespace quorvel {
namespace {

// Checks the built-in label text first as a file and then in use. As a file it must read
// completely, come out of a sorted save byte for byte the same, and hold no key twice. In use it
// is installed and loaded as the diagram's label database; a model is parsed, its instances are
// placed one after another, and the links that arise take their labels from the database. A link
// without a matching record would open the prompt, so an empty prompt list means that nothing was
// missing.
TEST(StarterDatabase, IsACompleteLabelFileInTheProgramsOwnForm) {
  const LabelFileContents starter = ReadLabelText(StarterLabelDatabase());
  ASSERT_EQ(starter.status, LabelFileStatus::Complete);
  EXPECT_GE(starter.records.size(), 150u);
  // Sorted and written as a save writes it, so a first save changes nothing.
  EXPECT_EQ(LabelFileText(SortedForFile(starter.records)), StarterLabelDatabase());
  // One record per source, target and rank: a second one could never match.
  std::set<std::tuple<std::string, std::string, std::string>> keys;
  for (const LabelRecord& r : starter.records) {
    // The set refuses a key it already holds and returns false in second, so the message names the
    // repeated record.
    EXPECT_TRUE(keys.emplace(r.SourceItem, r.TargetItem, r.Rank).second)
        << r.SourceItem << " " << r.TargetItem << " " << r.Rank;
    // A rank that cannot be read as a number becomes 0 here and fails the same check as one below
    // 1.
    EXPECT_GE(RankValue(r.Rank).value_or(0), 1) << r.SourceItem;
    EXPECT_TRUE(LongEnoughForLabel(r.LabelText)) << r.SourceItem;
  }
}

struct StarterLabelsTest : DiagramTest {
  LabelDatabase database{platform, diagram, session.table, settings};
  std::vector<std::string> prompts;

  StarterLabelsTest() {
    // The folder has to be set before the starter file is installed, and the file installed before
    // it is loaded. The diagram needs its pointer to the database before the first instance is
    // placed, because links are labelled during placing.
    settings.DiagramDir = dir.path();
    diagram.Labels = &database;
    database.InstallStarterDatabase();
    EXPECT_EQ(database.LoadLabelDatabase(), 0);
    database.ShowPrompt = [this](NewLabelPrompt& p) {
      prompts.push_back(p.lblSourceItem + " -> " + p.lblTargetItem + " " + p.lblRank);
      // Cancelling lets the placing go on, so one run collects all the missing labels in prompts
      // instead of stopping at the first.
      p.cmdCancel_Click();
    };
  }
  // Opens a copy of the text and places every instance, one below the other.
  void PlaceAll(const std::string& stepText) {
    OpenStepFile(session, dir.Write("model.stp", stepText));
    ParseStepFile(session);
    // A failed ASSERT leaves only this helper, not the calling test, which then goes on to its own
    // checks with nothing placed.
    ASSERT_TRUE(session.tableComplete);
    diagram.InstanceTableReplaced();
    // The loop ends because each placed instance leaves the list, so index 0 is the next one every
    // time. Boxes go eight to a row: n = 10 lands in column 2 of row 1, at 4800, 600.
    for (int n = 0; !List().items.empty(); ++n) {
      List().selected = 0;
      diagram.PlacePointX = (n % 8) * 2400;
      diagram.PlacePointY = (n / 8) * 600;
      diagram.AddItemToDiagram();
    }
  }
  // The table counts from 1, and nr includes the number sign, as in "#20". The result is 0 if no
  // instance has that number.
  std::int16_t BoxOf(const std::string& nr) {
    for (std::int32_t i = 1; i <= session.table.InstanceCount; ++i)
      if (session.table[i].EntityNr() == nr)
        return static_cast<std::int16_t>(session.table[i].TextBoxIndex());
    return 0;
  }
  // "label" for a solid link, "label (dotted)" for a dotted one.
  std::string Label(const std::string& from, const std::string& to) {
    // The direction counts: from is the instance that holds the reference. Separate texts for a
    // missing link and a missing label let a failed comparison show which of the two happened.
    const std::int16_t k = diagram.FindLink(BoxOf(from), BoxOf(to));
    if (k == 0) return "(no link)";
    const LinkRecord& link = diagram.Link(k);
    const std::string text =
        link.LabelIndex > 0 ? diagram.Label(link.LabelIndex).Text : std::string("(no label)");
    return link.Style == 2 ? text + " (dotted)" : text;
  }
};

TEST_F(StarterLabelsTest, LabelsEveryLinkOfTheExampleAssembly) {
  std::ifstream in(std::string(QUORVEL_EXAMPLES_DIR) + "/assembly.stp", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // A file that could not be opened also gives an empty text, so this stops the test before an
  // empty model could pass the prompt check.
  ASSERT_FALSE(text.str().empty());
  PlaceAll(text.str());
  // This covers the links of the whole model; the map below then checks for selected ones that the
  // label is also the right one.
  EXPECT_EQ(prompts, Strings{});
  const std::map<std::pair<std::string, std::string>, std::string> expected = {
      {{"#2", "#1"}, "application"},
      {{"#20", "#3"}, "frame_of_reference"},
      {{"#21", "#20"}, "of_product"},
      {{"#22", "#21"}, "formation"},
      {{"#22", "#4"}, "frame_of_reference"},
      {{"#24", "#23"}, "definition"},
      {{"#24", "#25"}, "used_representation"},
      {{"#25", "#31"}, "items"},
      {{"#25", "#14"}, "context_of_items"},
      {{"#14", "#13"}, "uncertainty"},
      {{"#14", "#12"}, "units"},
      {{"#13", "#10"}, "unit_component"},
      {{"#30", "#33"}, "location"},
      {{"#30", "#34"}, "axis (dotted)"},
      {{"#30", "#35"}, "ref_direction (dotted)"},
      {{"#47", "#48"}, "swept_area"},
      {{"#47", "#34"}, "extruded_direction"},
      {{"#48", "#49"}, "position"},
      {{"#52", "#60"}, "products"},
      {{"#67", "#68"}, "position"},
      {{"#70", "#22"}, "relating_product_definition"},
      {{"#70", "#42"}, "related_product_definition"},
      {{"#73", "#70"}, "definition"},
      {{"#83", "#45"}, "rep_1"},
      {{"#83", "#25"}, "rep_2"},
      {{"#83", "#80"}, "transformation_operator"},
      {{"#86", "#83"}, "representation_relation"},
      {{"#86", "#73"}, "represented_product_relation"},
      {{"#96", "#41"}, "items"},
      {{"#101", "#95"}, "dated_approval"},
  };
  for (const auto& [link, label] : expected)
    EXPECT_EQ(Label(link.first, link.second), label) << link.first << " -> " << link.second;
}

TEST_F(StarterLabelsTest, LabelsTheSpatialStructureOfABuilding) {
  // An attribute given as $ refers to nothing and makes no link: #12 is linked only to #7, while
  // #14 names both #12 and #7 and gets two links. References inside a list count as well, such as
  // #15 in #16.
  PlaceAll(testing::StepText(
      {"ISO-10303-21;",
       "HEADER;",
       "FILE_DESCRIPTION(('ViewDefinition [CoordinationView]'),'2;1');",
       "FILE_NAME('house.ifc','2026-01-01T00:00:00',(''),(''),'','','');",
       "FILE_SCHEMA(('IFC2X3'));",
       "ENDSEC;",
       "DATA;",
       "#1=IFCORGANIZATION($,'Quorvel',$,$,$);",
       "#2=IFCPERSON($,'Doe','Jo',$,$,$,$,$);",
       "#3=IFCPERSONANDORGANIZATION(#2,#1,$);",
       "#4=IFCAPPLICATION(#1,'1.0','House writer','HW');",
       "#5=IFCOWNERHISTORY(#3,#4,$,.ADDED.,$,$,$,1767225600);",
       "#6=IFCCARTESIANPOINT((0.,0.,0.));",
       "#7=IFCAXIS2PLACEMENT3D(#6,$,$);",
       "#8=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,#7,$);",
       "#9=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);",
       "#10=IFCUNITASSIGNMENT((#9));",
       "#11=IFCPROJECT('0YvctVUKr0kugbFTf53O9L',#5,'House',$,$,$,$,(#8),#10);",
       "#12=IFCLOCALPLACEMENT($,#7);",
       "#13=IFCBUILDING('2FCZDorxHDT8NI01kdXi8P',#5,'House',$,$,#12,$,$,.ELEMENT.,$,$,$);",
       "#14=IFCLOCALPLACEMENT(#12,#7);",
       "#15=IFCBUILDINGSTOREY('1xS3BCk291UvhgP2dvNsgp',#5,'Ground floor',$,$,#14,$,$,"
       ".ELEMENT.,0.);",
       "#16=IFCRELAGGREGATES('3NFk3fMoj8dfFYGD6cUHVv',#5,$,$,#13,(#15));",
       "#17=IFCLOCALPLACEMENT(#14,#7);",
       "#18=IFCWALLSTANDARDCASE('0DWgwt6o1FOx7466fPk$jl',#5,'Wall',$,$,#17,$,$);",
       "#19=IFCRELCONTAINEDINSPATIALSTRUCTURE('2TnxZkTXT08eDuMuhUUFNy',#5,$,$,(#18),#15);",
       "ENDSEC;",
       "END-ISO-10303-21;"}));
  EXPECT_EQ(prompts, Strings{});
  // The dotted links belong to attributes that IFC2X3 declares optional, PlacementRelTo and
  // ObjectPlacement. Links left out here, such as #4 to #1, are covered by the prompt check alone.
  const std::map<std::pair<std::string, std::string>, std::string> expected = {
      {{"#3", "#2"}, "ThePerson"},
      {{"#5", "#4"}, "OwningApplication"},
      {{"#11", "#5"}, "OwnerHistory"},
      {{"#11", "#8"}, "RepresentationContexts"},
      {{"#11", "#10"}, "UnitsInContext"},
      {{"#10", "#9"}, "Units"},
      {{"#12", "#7"}, "RelativePlacement"},
      {{"#14", "#12"}, "PlacementRelTo (dotted)"},
      {{"#14", "#7"}, "RelativePlacement"},
      {{"#15", "#14"}, "ObjectPlacement (dotted)"},
      {{"#18", "#17"}, "ObjectPlacement (dotted)"},
      {{"#16", "#13"}, "RelatingObject"},
      {{"#16", "#15"}, "RelatedObjects"},
      {{"#19", "#18"}, "RelatedElements"},
      {{"#19", "#15"}, "RelatingStructure"},
  };
  for (const auto& [link, label] : expected)
    EXPECT_EQ(Label(link.first, link.second), label) << link.first << " -> " << link.second;
}

}  // namespace
}  // namespace quorvel
