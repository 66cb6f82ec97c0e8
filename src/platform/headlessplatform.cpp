/*
 * Stands in for a user interface in runs where nobody can answer. MsgBox returns at once with a
 * reply chosen from the button set alone, and TickCount counts from the object's construction.
 * File facts and folders come from the file system and the environment, while text extents are
 * estimated from the byte count.
 */
#include "platform/headlessplatform.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace quorvel {

HeadlessPlatform::HeadlessPlatform() : start_(std::chrono::steady_clock::now()) {}

MsgResult HeadlessPlatform::MsgBox(const std::string& text, const std::string& title, MsgIcon icon,
                                   MsgButtons buttons) {
  // Stored before the quiet test, so the text can be read even when nothing is printed.
  lastMessage = text;
  // A script learns of success from the exit status: reports of it are not printed.
  if (!quiet && icon != MsgIcon::Information)
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
  switch (buttons) {
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel:
      return MsgResult::Yes;
    case MsgButtons::SaveDiscardCancel:  // nobody to ask: everything stays
      return MsgResult::Cancel;
    default:
      return MsgResult::Ok;
  }
}

std::uint32_t HeadlessPlatform::TickCount() {
  // The cast to 32 bits wraps after 2^32 ms, about 49.7 days, so tick counts should be compared by
  // unsigned difference.
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now() - start_)
                                        .count());
}

FileFacts FileFactsFromDisk(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  FileFacts facts;
  // The error_code overload reports a failure without throwing; a folder or missing path returns
  // the defaults, with exists false.
  if (!fs::is_regular_file(path, ec)) return facts;
  facts.exists = true;
  facts.length = static_cast<std::int64_t>(fs::file_size(path, ec));
  const auto t = fs::last_write_time(path, ec);
  facts.modifiedMs =
      std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
  return facts;
}

std::string DefaultCacheDirectory() {
  namespace fs = std::filesystem;
  auto env = [](const char* name) -> std::string {
    const char* value = std::getenv(name);
    return value ? value : "";
  };
  // The first non-empty variable wins, an empty one counting as unset. This one is used exactly as
  // given, while the bases below get "Quorvel" appended: HOME=/home/u leads to
  // /home/u/.cache/Quorvel.
  if (const std::string dir = env("QUORVEL_CACHE_DIR"); !dir.empty()) return dir;
  fs::path base;
  if (const std::string xdg = env("XDG_CACHE_HOME"); !xdg.empty())
    base = xdg;
  else if (const std::string local = env("LOCALAPPDATA"); !local.empty())
    base = local;
  else if (const std::string home = env("HOME"); !home.empty())
    base = fs::path(home) / ".cache";
  else
    base = fs::temp_directory_path();
  return (base / "Quorvel").string();
}

std::string HeadlessPlatform::CurrentDirectory() {
  std::error_code ec;
  return std::filesystem::current_path(ec).string();
}

TextExtentPx HeadlessPlatform::TextExtent(const std::string& text, const FontSpec& font) {
  // Points to pixels at 96 dots per inch: size 9 gives an em of 12, so 10 bytes measure 66 wide
  // and 14 high (13.8 rounded).
  const double em = font.Size * 96.0 / 72.0;
  return {static_cast<int>(std::lround(static_cast<double>(text.size()) * 0.55 * em)),
          static_cast<int>(std::lround(em * 1.15))};
}

}  // namespace quorvel
