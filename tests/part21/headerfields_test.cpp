/*
 * Checks how ExtractHeaderFields turns the text of three header records into the plain strings of
 * a HeaderFields. Strings lose their quotes, parameter lists keep their parentheses around the
 * unquoted items, and what a record does not supply comes out empty. The record text is passed in
 * directly, so no file or loader takes part. Some tests call the function again on the same
 * object, which shows that a call also overwrites fields it finds no value for.
 */
#include "part21/headerfields.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(HeaderFields, ReadsEveryFieldOfAUsualHeader) {
  HeaderFields f;
  ExtractHeaderFields("FILE_DESCRIPTION(('Example part'),'2;1');",
                      "FILE_NAME('part.stp','2026-01-02T03:04:05',('J. Smith'),('ACME'),"
                      "'kernel 7','CAD 9','none');",
                      "FILE_SCHEMA(('AUTOMOTIVE_DESIGN { 1 0 10303 214 1 1 1 1 }'));", f);
  EXPECT_EQ(f.FileDescription, "(Example part)");
  EXPECT_EQ(f.ImplementationLevel, "2;1");
  EXPECT_EQ(f.HeaderFileName, "part.stp");
  EXPECT_EQ(f.TimeStamp, "2026-01-02T03:04:05");
  EXPECT_EQ(f.Author, "(J. Smith)");
  EXPECT_EQ(f.Organization, "(ACME)");
  EXPECT_EQ(f.PreprocessorVersion, "kernel 7");
  EXPECT_EQ(f.OriginatingSystem, "CAD 9");
  EXPECT_EQ(f.Authorization, "none");
  // The schema list comes out without its outer parentheses, unlike the author and organization
  // lists above.
  EXPECT_EQ(f.FileSchema, "AUTOMOTIVE_DESIGN { 1 0 10303 214 1 1 1 1 }");
}

// Parameters are split at the commas outside strings and lists, whatever the strings hold.
TEST(HeaderFields, ListsAndStringsAreReadWhole) {
  HeaderFields f;
  ExtractHeaderFields(
      "FILE_DESCRIPTION(('Hinge bracket assembly: base plate, (rev. 2)','b'),'2;1');",
      "FILE_NAME('a,b.stp','t',('J. Smith','QA'),('Acme, Inc.'),'it''s 7','/* no comment */',"
      "'x;y');",
      "FILE_SCHEMA(('IFC4','EXTRA'));", f);
  EXPECT_EQ(f.FileDescription, "(Hinge bracket assembly: base plate, (rev. 2),b)");
  EXPECT_EQ(f.ImplementationLevel, "2;1");
  EXPECT_EQ(f.HeaderFileName, "a,b.stp");
  EXPECT_EQ(f.Author, "(J. Smith,QA)");
  EXPECT_EQ(f.Organization, "(Acme, Inc.)");
  // A doubled apostrophe is one character of the string, so 'it''s 7' does not end after "it".
  EXPECT_EQ(f.PreprocessorVersion, "it's 7");
  EXPECT_EQ(f.OriginatingSystem, "/* no comment */");
  EXPECT_EQ(f.Authorization, "x;y");
  EXPECT_EQ(f.FileSchema, "IFC4,EXTRA");
}

TEST(HeaderFields, ParametersTheRecordLeavesOutAreEmpty) {
  HeaderFields f;
  // This value must not survive the call, because the record below has no seventh parameter to
  // replace it.
  f.Authorization = "from before";
  ExtractHeaderFields("FILE_DESCRIPTION(('a','b'));", "FILE_NAME('x');", "", f);
  EXPECT_EQ(f.FileDescription, "(a,b)");
  EXPECT_EQ(f.ImplementationLevel, "");
  EXPECT_EQ(f.HeaderFileName, "x");
  for (const std::string* field : {&f.TimeStamp, &f.Author, &f.Organization, &f.PreprocessorVersion,
                                   &f.OriginatingSystem, &f.Authorization})
    EXPECT_EQ(*field, "");
  // An escape keeps its apostrophe ("\\S\\'" stands for one character).
  ExtractHeaderFields("", "FILE_NAME('F:\\\\a\\S\\'b.ifc','t');", "", f);
  EXPECT_EQ(f.HeaderFileName, "F:\\\\a\\S\\'b.ifc");
  EXPECT_EQ(f.TimeStamp, "t");
  // Unset parameters are left out too.
  ExtractHeaderFields("", "FILE_NAME('n',$,('a',$),$,'p','s',$);", "", f);
  EXPECT_EQ(f.TimeStamp, "");
  // An unset item inside a list vanishes but its comma stays, so ('a',$) gives "(a,)". An unset
  // parameter in place of a whole list gives an empty field without parentheses.
  EXPECT_EQ(f.Author, "(a,)");
  EXPECT_EQ(f.Organization, "");
  EXPECT_EQ(f.PreprocessorVersion, "p");
  EXPECT_EQ(f.Authorization, "");
}

TEST(HeaderFields, CommentsAreRemovedFromDescriptionAndName) {
  HeaderFields f;
  ExtractHeaderFields("FILE_DESCRIPTION(/* why */('D'),'2;1');",
                      "FILE_NAME('n' /* c, d */,'t',('a'),('o'),'p','s','z');", "", f);
  EXPECT_EQ(f.FileDescription, "(D)");
  EXPECT_EQ(f.HeaderFileName, "n");
  // The comma in the comment after 'n' must not count as a separator, or each later field would
  // move by one parameter.
  EXPECT_EQ(f.TimeStamp, "t");
  EXPECT_EQ(f.Authorization, "z");
}

TEST(HeaderFields, SeveralAuthorsAndOrganisationsAreTakenWhole) {
  HeaderFields f;
  ExtractHeaderFields("", "FILE_NAME('n','t',('A','B'),('O1','O2','O3'),'p','s','z');", "", f);
  EXPECT_EQ(f.Author, "(A,B)");
  EXPECT_EQ(f.Organization, "(O1,O2,O3)");
  EXPECT_EQ(f.PreprocessorVersion, "p");
  EXPECT_EQ(f.OriginatingSystem, "s");
  EXPECT_EQ(f.Authorization, "z");
}

TEST(HeaderFields, MissingOrTruncatedRecordsGiveEmptyFields) {
  HeaderFields f;
  ExtractHeaderFields("", "", "", f);
  EXPECT_EQ(f.FileDescription, "");
  EXPECT_EQ(f.Author, "");
  EXPECT_EQ(f.FileSchema, "");
  ExtractHeaderFields("FILE_DESCRIPTION(", "FILE_NAME('only name", "FILE_SCHEMA(('S", f);
  // An unclosed string runs to the end of the record, and the text read so far is still used.
  EXPECT_EQ(f.HeaderFileName, "only name");
  EXPECT_EQ(f.TimeStamp, "");
  EXPECT_EQ(f.FileSchema, "S");
}

}  // namespace
}  // namespace quorvel
