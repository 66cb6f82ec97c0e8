#include "part21/stringdecode.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvel {
namespace {

struct Case {
  const char* encoded;
  const char* decoded;
};

// Strings as writers put them (the letters of German, Russian, Japanese, Polish and Czech
// names, an emoji) and the other escapes of the format.
TEST(StringDecode, DecodesTheEscapesInsideStrings) {
  const Case cases[] = {
      {"'Abzugsfl\\X2\\00E4\\X0\\che unter Dach'", "'Abzugsfläche unter Dach'"},
      {"'\\X2\\00D6\\X0\\ffnungs\\X2\\00FC\\X0\\berma\\X2\\00DF\\X0\\'", "'Öffnungsübermaß'"},
      {"'\\X2\\041F04400438043204350442\\X0\\'", "'Привет'"},
      {"'\\X2\\90E854C1\\X0\\-1'", "'部品-1'"},
      {"'\\X2\\D83DDE00\\X0\\'", "'😀'"},
      {"'\\X4\\0001F600\\X0\\ and \\X4\\000000E0\\X0\\'", "'😀 and à'"},
      {"'\\X4\\0001F600000000E9\\X0\\'", "'😀é'"},
      {"'Text with accented character \\X\\E0'", "'Text with accented character à'"},
      {"'\\S\\Drger'", "'Ärger'"},              // 8859-1 until a page is chosen
      {"'\\PB\\\\S\\3\\S\\a\\S\\f'", "'łáć'"},  // 8859-2: Polish and Czech letters
      {"'\\PB\\\\S\\)\\PA\\\\S\\)'", "'Š©'"},   // the last page chosen counts
      {"'\\PE\\\\S\\@\\S\\P'", "'Ра'"},         // 8859-5: Cyrillic
      {"'\\PI\\\\S\\]'", "'İ'"},                // 8859-9: Turkish
      {"'C:\\\\Users\\\\x'", "'C:\\Users\\x'"},
      {"'it''s'", "'it's'"},
      {"'Test \\X2\\\\X0\\Test \\X4\\\\X0\\Test'", "'Test Test Test'"},
      {"'ab\\S\\'cd'", "'ab§cd'"},  // the operand of "\S\" may be an apostrophe
  };
  for (const Case& c : cases) EXPECT_EQ(DecodedStrings(c.encoded), c.decoded) << c.encoded;
}

// An escape that is not well formed is shown as it stands; the rest around it is decoded.
TEST(StringDecode, LeavesMalformedEscapesAsTheyStand) {
  for (const char* text : {
           "'\\X2\\00E\\X0\\'",       // a digit short
           "'\\X2\\00G4\\X0\\'",      // not a hex digit
           "'\\X2\\00E4'",            // no "\X0\"
           "'\\X2\\D83D\\X0\\'",      // a lone high surrogate
           "'\\X2\\DE00\\X0\\'",      // a lone low surrogate
           "'\\X2\\D83D0041\\X0\\'",  // a high surrogate before no low one
           "'\\X4\\00110000\\X0\\'",  // beyond the last code point
           "'\\X4\\0000D800\\X0\\'",  // a surrogate as a code point
           "'\\X4\\00E9\\X0\\'",      // four digits where eight belong
           "'\\X\\G0'",               // bad hex
           "'\\X\\E'",                // one digit
           "'a\\Qb'",                 // no escape at all
           "'ends in \\'",
       })
    EXPECT_EQ(DecodedStrings(text), text);
  // An unknown page stays and the "\S\a" after it is 8859-1; a letter the page does not define
  // stays (the page itself is taken: 8859-3 has nothing at 0xA5).
  EXPECT_EQ(DecodedStrings("'\\PJ\\\\S\\a'"), "'\\PJ\\á'");
  EXPECT_EQ(DecodedStrings("'\\PC\\\\S\\%'"), "'\\S\\%'");
  // Decoding resumes right after a malformed escape.
  EXPECT_EQ(DecodedStrings("'\\X2\\00E\\X0\\ \\X\\E9'"), "'\\X2\\00E\\X0\\ é'");
}

// Only strings are decoded: a record's other text, and each string on its own (a page chosen in
// one string does not carry over to the next).
TEST(StringDecode, DecodesOnlyInsideStringsOfAWholeRecord) {
  EXPECT_EQ(DecodedStrings("#12=PRODUCT('\\X2\\00C4\\X0\\','',\\X\\E9,'\\PB\\\\S\\3','\\S\\3');"),
            "#12=PRODUCT('Ä','',\\X\\E9,'ł','³');");
  EXPECT_EQ(DecodedStrings("#5=A('x''y',''''); /* \\X\\E9 */"), "#5=A('x'y','''); /* \\X\\E9 */");
}

// Text with nothing to decode comes back as the same characters, not a copy.
TEST(StringDecode, ReturnsPlainTextItself) {
  std::string storage;
  for (const std::string_view text : {std::string_view("#1=POINT('',(0.,1.,2.));"),
                                      std::string_view("'a' 'b','','' "), std::string_view("")}) {
    const std::string_view out = DecodeStrings(text, storage);
    EXPECT_EQ(out.data(), text.data());
    EXPECT_EQ(out.size(), text.size());
  }
  EXPECT_FALSE(MayHoldStringEscapes("'a','b',('','')"));
  EXPECT_TRUE(MayHoldStringEscapes("'a''b'"));
  EXPECT_TRUE(MayHoldStringEscapes("'a\\b'"));
}

// A header field holds what stood inside its strings: every backslash escape is decoded and an
// apostrophe is a character of the text.
TEST(StringDecode, DecodesTheContentOfAString) {
  EXPECT_EQ(DecodedStringContent("M\\X2\\00FC\\X0\\ller's (\\PB\\\\S\\3\\S\\D\\S\\&)"),
            "Müller's (łÄŚ)");
  EXPECT_EQ(DecodedStringContent("C:\\\\a\\S\\'b"), "C:\\a§b");
  EXPECT_EQ(DecodedStringContent("\\X2\\00E\\X0\\"), "\\X2\\00E\\X0\\");
  std::string storage;
  const std::string_view plain = "it's plain";
  EXPECT_EQ(DecodeStringContent(plain, storage).data(), plain.data());
}

}  // namespace
}  // namespace quorvel
