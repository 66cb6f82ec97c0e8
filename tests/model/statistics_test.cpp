#include "model/statistics.h"

#include <gtest/gtest.h>

#include "model/stepparser.h"
#include "part21/stepfileloader.h"
#include "support/stepfixture.h"

namespace quorvel {
namespace {

using Strings = std::vector<std::string>;

struct Statistics : ::testing::Test, testing::StepFixture {
  void Parse(const Strings& data) {
    std::string text =
        testing::StepText({"ISO-10303-21;", "HEADER;",
                           "FILE_NAME('x','t',('a'),('o'),'p','s','z');", "ENDSEC;", "DATA;"});
    for (const std::string& line : data) text += line + "\r\n";
    text += testing::StepText({"ENDSEC;", "END-ISO-10303-21;"});
    OpenStepFile(session, dir.Write("model.stp", text));
    ASSERT_TRUE(platform.messages.empty()) << platform.OnlyMessage();
    ParseStepFile(session);
    ASSERT_TRUE(session.tableComplete);
  }
};

std::vector<std::pair<std::string, std::int64_t>> Counts(const std::vector<TypeCount>& types) {
  std::vector<std::pair<std::string, std::int64_t>> result;
  for (const TypeCount& t : types) result.emplace_back(t.name, t.count);
  return result;
}

const std::string kLongest = "#6=PRODUCT('the longest record of this file',#5);";

// A complex instance, a duplicate name (both records receive the references to it), dangling
// references held by two records (one of them twice), roots and the largest records.
TEST_F(Statistics, CountsTypesReferencesDanglingDuplicatesRootsAndLargest) {
  Parse({"#1=PRODUCT('p',#2,#99);", "#2=CONTEXT('c');", "#3=(A(#2)B('x;y')C());",
         "#4=PRODUCT('q',#2);", "#4=CONTEXT('dup');", "#5=REL(#4,#99,#98,#99);", kLongest});
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    const FileStatistics stats = ComputeStatistics(session.table);
    EXPECT_EQ(stats.instances, 7);
    EXPECT_EQ(Counts(stats.types), (std::vector<std::pair<std::string, std::int64_t>>{
                                       {"PRODUCT", 3}, {"CONTEXT", 2}, {"A,B,C", 1}, {"REL", 1}}));
    ASSERT_EQ(stats.types.size(), 4u);
    EXPECT_TRUE(stats.types[2].complex);
    EXPECT_FALSE(stats.types[0].complex);
    EXPECT_EQ(stats.references, 9);
    EXPECT_EQ(stats.danglingReferences, 4);
    ASSERT_EQ(stats.dangling.size(), 2u);
    EXPECT_EQ(stats.dangling[0].name, "#99");
    EXPECT_EQ(stats.dangling[0].occurrences, 3);
    EXPECT_EQ(stats.dangling[0].heldBy, (Strings{"#1", "#5"}));
    EXPECT_EQ(stats.dangling[1].name, "#98");
    EXPECT_EQ(stats.dangling[1].heldBy, (Strings{"#5"}));
    ASSERT_EQ(stats.duplicates.size(), 1u);
    EXPECT_EQ(stats.duplicates[0].name, "#4");
    EXPECT_EQ(stats.duplicates[0].count, 2);
    EXPECT_EQ(stats.roots, 3);
    EXPECT_EQ(Counts(stats.rootTypes),
              (std::vector<std::pair<std::string, std::int64_t>>{{"PRODUCT", 2}, {"A,B,C", 1}}));
    ASSERT_EQ(stats.largest.size(), 5u);
    EXPECT_EQ(stats.largest[0].name, "#6");
    EXPECT_EQ(stats.largest[0].entity, "PRODUCT");
    EXPECT_EQ(stats.largest[0].length, static_cast<std::int64_t>(kLongest.size()));
    // #1 and #5 are equally long: table order; then the complex instance.
    EXPECT_EQ(stats.largest[1].name, "#1");
    EXPECT_EQ(stats.largest[2].name, "#5");
    EXPECT_EQ(stats.largest[2].length, 23);
    EXPECT_EQ(stats.largest[3].name, "#3");
    // The second pass reads records whose values were split meanwhile: the same figures.
    for (std::int32_t i = 1; i <= session.table.InstanceCount; ++i)
      session.table[i].AttributesList();
  }
}

// Names given once: a reference to an existing instance is never dangling, whatever its form;
// names in other forms than "#digits" count as duplicates only when written alike.
TEST_F(Statistics, NamesGivenOnceAndNamesInOtherForms) {
  Parse({"#1=A(#2,#2);", "#2=B();", "#07=C(#1);", "#07=C(#7);", "#7=D();", "#10=E();"});
  const FileStatistics stats = ComputeStatistics(session.table);
  EXPECT_EQ(stats.references, 4);
  EXPECT_EQ(stats.danglingReferences, 0);
  ASSERT_EQ(stats.duplicates.size(), 1u);
  EXPECT_EQ(stats.duplicates[0].name, "#07");
  EXPECT_EQ(stats.duplicates[0].count, 2);
  EXPECT_EQ(stats.roots, 3);  // both #07 and #10
  EXPECT_EQ(stats.largest.size(), 5u);
}

TEST_F(Statistics, UniqueNamesWithDanglingOnly) {
  Parse({"#1=A(#2,#3,#2);", "#2=B(#4);"});
  const FileStatistics stats = ComputeStatistics(session.table);
  EXPECT_TRUE(stats.duplicates.empty());
  EXPECT_EQ(stats.danglingReferences, 2);
  ASSERT_EQ(stats.dangling.size(), 2u);
  EXPECT_EQ(stats.dangling[0].name, "#3");
  EXPECT_EQ(stats.dangling[1].name, "#4");
  EXPECT_EQ(stats.dangling[1].heldBy, (Strings{"#2"}));
  EXPECT_EQ(stats.largest.size(), 2u);
}

// A table read from a diagram file holds the records' parts, not their texts: no largest
// records, every other figure as for a parsed table.
TEST(StatisticsOfATableWithoutTexts, LeavesOutTheLargestRecords) {
  InstanceTable table;
  table.Reset(2);
  clsEntity& a = table.Append();
  a.EntityNr("#1");
  a.EntityName("A");
  a.AddRelated("#2");
  a.AddRelated("#3");
  a.AddRelatedIndex(2);
  clsEntity& b = table.Append();
  b.EntityNr("#2");
  b.EntityName("B");
  b.AddRelating("#1");
  b.AddRelatingIndex(1);
  table.InstanceCount = 2;
  const FileStatistics stats = ComputeStatistics(table);
  EXPECT_FALSE(stats.recordLengths);
  EXPECT_TRUE(stats.largest.empty());
  EXPECT_EQ(stats.references, 2);
  ASSERT_EQ(stats.dangling.size(), 1u);
  EXPECT_EQ(stats.dangling[0].name, "#3");
  EXPECT_EQ(stats.dangling[0].heldBy, (Strings{"#1"}));
  EXPECT_EQ(Counts(stats.rootTypes), (std::vector<std::pair<std::string, std::int64_t>>{{"A", 1}}));
}

}  // namespace
}  // namespace quorvel
