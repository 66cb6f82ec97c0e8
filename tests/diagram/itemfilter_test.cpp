#include "diagram/itemfilter.h"

#include <gtest/gtest.h>

#include "diagram/diagramfixture.h"

namespace quorvel {
namespace {

using Rows = std::vector<std::uint32_t>;

TextList Entries() {
  return {"#1=CARTESIAN_POINT", "#12=LINE", "#120=VERTEX_POINT", "#3=Point_x",
          "(2) 'a,b'",          "#1200=LINE", "#12=LINE"};
}

TEST(ItemFilter, FindsEntriesContainingTheTextInAnyCaseAndTheNumberedInstance) {
  const TextList list = Entries();
  const struct {
    const char* text;
    Rows rows;
    std::ptrdiff_t numbered;
  } cases[] = {
      {"point", {0, 2, 3}, -1},
      {"POINT", {0, 2, 3}, -1},
      {"_pOiNt", {0, 2}, -1},
      {"_x", {3}, -1},
      {"line", {1, 5, 6}, -1},
      {"#12", {1, 2, 5, 6}, 1},  // the first of two entries of #12
      {"#120", {2, 5}, 2},
      {"#1200", {5}, 5},
      {"#7", {}, -1},
      {"#12=", {1, 6}, -1},  // a text, not a number
      {"12", {1, 2, 5, 6}, -1},
      {"'a,b'", {4}, -1},
      {"=LINE ", {}, -1},
      {"CARTESIAN_POINT_", {}, -1},
      {"", {0, 1, 2, 3, 4, 5, 6}, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MatchingEntries(list, c.text), c.rows) << c.text;
    ItemFilter filter;
    filter.SetText(c.text);
    filter.Apply(list);
    ASSERT_EQ(filter.Rows(list), c.rows.size()) << c.text;
    for (std::size_t row = 0; row < c.rows.size(); ++row) {
      EXPECT_EQ(filter.EntryOfRow(row), c.rows[row]) << c.text;
      EXPECT_EQ(filter.RowOfEntry(list, c.rows[row]), static_cast<std::ptrdiff_t>(row)) << c.text;
    }
    // The numbered instance is selected as soon as it is typed.
    EXPECT_EQ(filter.Selection(list, 4, true),
              c.numbered >= 0 ? c.numbered
              : c.rows.empty() ? -1
              : std::find(c.rows.begin(), c.rows.end(), 4u) != c.rows.end()
                  ? 4
                  : static_cast<std::ptrdiff_t>(c.rows.front()))
        << c.text;
  }
}

// Typing on narrows what was found before; a list changed in between is searched whole again.
TEST(ItemFilter, NarrowingFollowsChangesOfTheList) {
  TextList list = Entries();
  ItemFilter filter;
  for (const char* text : {"#", "#1", "#12"}) {
    filter.SetText(text);
    filter.Apply(list);
  }
  EXPECT_EQ(filter.Rows(list), 4u);
  EXPECT_EQ(filter.RowOfEntry(list, 3), -1);

  list.erase(1);  // #12=LINE placed: the other #12 entry is the numbered one now
  list.push_back("#12=NEW_ONE");
  filter.SetText("#12=");
  filter.Apply(list);
  EXPECT_EQ(filter.Rows(list), 2u);
  EXPECT_EQ(filter.EntryOfRow(0), 5u);
  EXPECT_EQ(filter.EntryOfRow(1), 6u);
  filter.SetText("#12");
  filter.Apply(list);
  EXPECT_EQ(filter.Selection(list, 0, true), 5);

  // Shorter text: everything is searched again; no text shows the whole list.
  filter.SetText("_x");
  filter.Apply(list);
  EXPECT_EQ(filter.Rows(list), 1u);
  filter.SetText("");
  filter.Apply(list);
  EXPECT_FALSE(filter.Active());
  EXPECT_EQ(filter.Rows(list), list.size());
  EXPECT_EQ(filter.EntryOfRow(3), 3u);
}

// The selection the window asks the core for: a shown entry while the filter is active, the
// list's own after it.
TEST(ItemFilter, SelectionStaysOnShownEntries) {
  const TextList list = Entries();
  ItemFilter filter;
  filter.SetText("line");
  filter.Apply(list);
  EXPECT_EQ(filter.Selection(list, 5, false), 5);   // shown: kept
  EXPECT_EQ(filter.Selection(list, 0, false), 1);   // hidden: the first shown
  EXPECT_EQ(filter.Selection(list, -1, false), 1);
  filter.SetText("#12");
  filter.Apply(list);
  EXPECT_EQ(filter.Selection(list, 5, true), 1);    // "#12" typed: instance #12
  EXPECT_EQ(filter.Selection(list, 5, false), 5);   // the list changed later: kept
  filter.SetText("nothing");
  filter.Apply(list);
  EXPECT_EQ(filter.Selection(list, 2, false), -1);  // nothing shown, nothing to place
  filter.SetText("");
  filter.Apply(list);
  EXPECT_EQ(filter.Selection(list, -1, false), 0);
  EXPECT_EQ(filter.Selection(list, 3, false), 3);
  EXPECT_EQ(filter.Selection(TextList{}, -1, false), -1);
}

// Over the core's item list: an entry placed leaves the list, and the filter applied again no
// longer shows it, nor names it for "#n".
using ItemFilterOnDiagram = DiagramTest;

TEST_F(ItemFilterOnDiagram, PlacedEntriesAreNoLongerFound) {
  Parse();
  ItemFilter filter;
  filter.SetText("#3");
  filter.Apply(List().items);
  ASSERT_EQ(filter.Rows(List().items), 1u);
  const std::ptrdiff_t entry = filter.Selection(List().items, List().selected, true);
  EXPECT_EQ(List().items[static_cast<std::size_t>(entry)], "#3=DEFINITION");
  List().selected = static_cast<int>(entry);
  diagram.AddItemToDiagram();
  EXPECT_EQ(diagram.BoxCount(), 1);
  filter.Apply(List().items);
  EXPECT_EQ(filter.Rows(List().items), 0u);
  EXPECT_EQ(filter.Selection(List().items, List().selected, true), -1);
  filter.SetText("t");
  filter.Apply(List().items);
  EXPECT_EQ(MatchingEntries(List().items, "t"), (Rows{0, 1, 2}));  // PRODUCT, CONTEXT, OTHER_THING
  EXPECT_EQ(filter.Rows(List().items), 3u);
}

// With decoded strings an entry is found by the letters it shows as well as by its text.
TEST(ItemFilter, FindsDecodedStringsWhenAsked) {
  const TextList list{"(1) '\\X2\\00D6\\X0\\ffnung'", "(2) 'Oeffnung'", "(3) 'it''s'"};
  EXPECT_EQ(MatchingEntries(list, "Öffnung"), Rows{});
  EXPECT_EQ(MatchingEntries(list, "Öffnung", true), Rows{0});
  EXPECT_EQ(MatchingEntries(list, "X2", true), Rows{0});  // the file's text still matches
  EXPECT_EQ(MatchingEntries(list, "it's", true), Rows{2});
  EXPECT_EQ(MatchingEntries(list, "ffnung", true), (Rows{0, 1}));

  // Switching it changes what a filter over the same list finds.
  ItemFilter filter;
  filter.SetText("Öff");
  filter.Apply(list);
  EXPECT_EQ(filter.Rows(list), 0u);
  filter.SetDecoded(true);
  filter.SetText("Öffn");
  filter.Apply(list);
  ASSERT_EQ(filter.Rows(list), 1u);
  EXPECT_EQ(filter.EntryOfRow(0), 0u);
}

}  // namespace
}  // namespace quorvel
