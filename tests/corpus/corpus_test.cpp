// Every file of the team's sample corpus (real files from many systems, next to the checkout in
// ../shared/corpus, or where QUORVEL_CORPUS_DIR points) through both programs: loaded and
// parsed or refused with a message, converted with every option set or refused with a message,
// nothing left behind. The files are copied first; nothing is written next to the corpus. The
// tests skip where the corpus is not there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "converter/batchmode.h"
#include "converter/hrefcheck.h"
#include "model/stepparser.h"
#include "part21/stepfileloader.h"
#include "support/stepfixture.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

fs::path CorpusDir() {
  if (const char* dir = std::getenv("QUORVEL_CORPUS_DIR")) return dir;
  return QUORVEL_CORPUS_DIR;
}

// The corpus files by name, with their sizes and times, to see that nothing changed there.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> Snapshot(const fs::path& dir) {
  std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> files;
  for (const auto& entry : fs::directory_iterator(dir))
    files[entry.path().filename().string()] = {entry.is_regular_file() ? entry.file_size() : 0,
                                               entry.last_write_time()};
  return files;
}

std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class Corpus : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::is_directory(CorpusDir()))
      GTEST_SKIP() << "no sample corpus at " << CorpusDir().string()
                   << " (set QUORVEL_CORPUS_DIR to run these tests)";
    before_ = Snapshot(CorpusDir());
    for (const auto& [name, facts] : before_)
      if (fs::is_regular_file(CorpusDir() / name)) files_.push_back(name);
  }
  void TearDown() override {
    if (!IsSkipped()) {
      EXPECT_EQ(Snapshot(CorpusDir()), before_) << "the corpus is left as it was";
    }
  }

  // A copy of the corpus file in a test's folder, so that nothing is ever written beside it.
  static fs::path CopyInto(const std::string& folder, const std::string& name) {
    const fs::path copy = fs::path(folder) / name;
    fs::copy_file(CorpusDir() / name, copy);
    return copy;
  }

  std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> before_;
  std::vector<std::string> files_;
};

// The files the corpus's manifest (where there is one) marks as holding more than 32,767
// instances.
std::vector<std::string> LargeFiles(const fs::path& dir) {
  std::vector<std::string> names;
  std::ifstream manifest(dir / "MANIFEST.tsv");
  for (std::string line; std::getline(manifest, line);)
    if (line.find(">32767-instances") != std::string::npos)
      names.push_back(line.substr(0, line.find('\t')));
  return names;
}

TEST_F(Corpus, EveryFileIsParsedOrRefusedWithAMessage) {
  const std::vector<std::string> large = LargeFiles(CorpusDir());
  for (const std::string& name : files_) {
    SCOPED_TRACE(name);
    testing::StepFixture f;
    const fs::path copy = CopyInto(f.dir.path(), name);
    f.platform.cacheDirectory = f.dir.path() + "/cache";
    OpenStepFile(f.session, copy.string());
    const bool isLarge = std::find(large.begin(), large.end(), name) != large.end();
    if (isLarge) {
      EXPECT_TRUE(f.platform.messages.empty()) << f.platform.messages[0].text;
    }
    if (f.platform.messages.empty()) {
      ParseStepFile(f.session);
      ASSERT_EQ(f.platform.messages.size(), 1u);
      if (f.session.tableComplete) {
        EXPECT_TRUE(f.platform.messages[0].text.starts_with("STEP File successfully parsed in"))
            << f.platform.messages[0].text;
        if (isLarge) {
          EXPECT_GT(f.session.table.InstanceCount, kMaxInstances16Bit);
        }
      } else {
        EXPECT_FALSE(isLarge) << "a large file is parsed: " << f.platform.messages[0].text;
        EXPECT_EQ(f.session.table.InstanceCount, 0);
      }
    } else {
      EXPECT_EQ(f.platform.messages.size(), 1u) << "refused with one message";
      EXPECT_EQ(f.window.panels["Status"], "No STEP file loaded.");
    }
    std::vector<std::string> left = Names(f.dir.path());
    std::erase(left, "cache");
    EXPECT_EQ(left, std::vector<std::string>{name}) << "nothing written next to the file";
  }
}

TEST_F(Corpus, EveryFileIsConvertedWithEveryOptionSetOrRefused) {
  struct OptionSet {
    bool merge, comments, keepSpaces, styles;
  };
  std::vector<OptionSet> sets;
  for (int bits = 0; bits < 16; ++bits) {
    const OptionSet o{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0};
    if (!o.comments || o.merge) sets.push_back(o);  // comments go only with merging
  }
  for (const std::string& name : files_) {
    SCOPED_TRACE(name);
    testing::TempDir dir;
    const fs::path copy = CopyInto(dir.path(), name);
    std::vector<std::string> expected = {name, "cache", "prog"};
    for (std::size_t k = 0; k < sets.size(); ++k) {
      BatchOptions options;
      options.input = copy.string();
      options.output = dir.path() + "/out" + std::to_string(k) + ".htm";
      options.merge = sets[k].merge;
      options.removeComments = sets[k].comments;
      options.keepSpaces = sets[k].keepSpaces;
      options.styles = sets[k].styles;
      std::ostringstream err;
      BatchPlatform platform(err, false);
      platform.cacheDirectory = dir.path() + "/cache";
      platform.readSetting = [&](const std::string& setting) -> std::optional<std::string> {
        if (setting == "ParvaneDir") return dir.path() + "/prog";
        return std::nullopt;
      };
      fs::create_directories(dir.path() + "/prog");
      const int status = RunBatch(options, platform);
      ASSERT_TRUE(status == 0 || status == 1) << status;
      // A script hears of every failure (and of the line-feed copy, which is no failure).
      if (status != 0) {
        EXPECT_FALSE(err.str().empty()) << "a message on failure";
      }
      if (status == 0) {
        expected.push_back(fs::path(options.output).filename().string());
        std::ifstream in(options.output, std::ios::binary);
        std::ostringstream html;
        html << in.rdbuf();
        EXPECT_TRUE(html.str().ends_with("</BODY>\r\n</HTML>\r\n")) << options.output;
      } else {
        EXPECT_FALSE(fs::exists(options.output)) << err.str();
      }
    }
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> left = Names(dir.path());
    if (!fs::exists(dir.path() + "/cache")) std::erase(expected, "cache");
    EXPECT_EQ(left, expected) << "only the documents are written, no unfinished ones";
  }
}

// Parvane's command line on a file of a test's folder, with its settings and cache there; the
// HTML written, or nothing when the conversion was refused.
std::optional<std::string> ConvertedIn(const std::string& folder, const BatchOptions& options) {
  fs::create_directories(folder + "/prog");
  std::ostringstream err;
  BatchPlatform platform(err, false);
  platform.cacheDirectory = folder + "/cache";
  platform.readSetting = [&](const std::string& setting) -> std::optional<std::string> {
    if (setting == "ParvaneDir") return folder + "/prog";
    return std::nullopt;
  };
  if (RunBatch(options, platform) != 0) return std::nullopt;
  std::ifstream in(options.output, std::ios::binary);
  std::ostringstream html;
  html << in.rdbuf();
  return html.str();
}

// The type index and the back-references add no link without its anchor: what stays unresolved
// with them (a reference to an instance the file lacks) stays so without them.
TEST_F(Corpus, TypeIndexAndBackLinksLinkOnlyToAnchors) {
  for (const std::string& name : files_) {
    SCOPED_TRACE(name);
    testing::TempDir dir;
    const fs::path copy = CopyInto(dir.path(), name);
    auto convert = [&](bool typeIndex, bool backLinks, bool all) -> std::optional<std::string> {
      BatchOptions options;
      options.input = copy.string();
      options.output = dir.path() + "/out.htm";
      options.merge = options.removeComments = options.styles = all;
      options.typeIndex = typeIndex;
      options.backLinks = backLinks;
      return ConvertedIn(dir.path(), options);
    };
    for (const bool all : {false, true}) {
      const std::optional<std::string> plain = convert(false, false, all);
      if (!plain) continue;  // refused files are the other test's concern
      const std::vector<std::string> missing = testing::UnresolvedLinks(*plain);
      const std::set<std::string> known(missing.begin(), missing.end());
      for (const auto& [typeIndex, backLinks] :
           {std::pair{true, false}, {false, true}, {true, true}}) {
        const std::optional<std::string> html = convert(typeIndex, backLinks, all);
        ASSERT_TRUE(html.has_value());
        for (const std::string& target : testing::UnresolvedLinks(*html))
          EXPECT_TRUE(known.count(target)) << target << " " << typeIndex << backLinks << all;
      }
    }
  }
}

// In pages, alone and with every other option: every link resolves in its page or in the page
// it names, but for what stays unresolved in one document (a reference to an instance the file
// lacks); and only the index page and its pages are written.
TEST_F(Corpus, PagesLinkAcrossTheirFiles) {
  for (const std::string& name : files_) {
    SCOPED_TRACE(name);
    testing::TempDir dir;
    const fs::path copy = CopyInto(dir.path(), name);
    auto convert = [&](bool all, std::uint64_t pages) -> std::optional<std::string> {
      BatchOptions options;
      options.input = copy.string();
      options.output = dir.path() + "/out/out.htm";
      options.merge = options.removeComments = options.styles = options.typeIndex =
          options.backLinks = all;
      options.pages = pages;
      fs::remove_all(dir.path() + "/out");
      fs::create_directories(dir.path() + "/out");
      return ConvertedIn(dir.path(), options);
    };
    for (const bool all : {false, true}) {
      const std::optional<std::string> plain = convert(all, 0);
      if (!plain) continue;  // refused files are the other test's concern
      const std::vector<std::string> missing = testing::UnresolvedLinks(*plain);
      const std::set<std::string> known(missing.begin(), missing.end());
      ASSERT_TRUE(convert(all, 1000).has_value());
      std::map<std::string, std::string> pages;
      for (const auto& entry : fs::directory_iterator(dir.path() + "/out")) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream html;
        html << in.rdbuf();
        pages[entry.path().filename().string()] = html.str();
      }
      ASSERT_TRUE(pages.count("out.htm"));
      for (std::size_t k = 1; k < pages.size(); ++k)
        EXPECT_TRUE(pages.count("out-" + std::to_string(k) + ".htm")) << k;
      for (const std::string& target : testing::UnresolvedLinksAcross(pages))
        EXPECT_TRUE(known.count(target)) << target << " " << all;
    }
  }
}

}  // namespace
}  // namespace quorvel
