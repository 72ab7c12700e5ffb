/*
 * Reads the chapter goals from a text table with one goal per line: a kind name, then one or two
 * numbers. Each line is cut at a '#', split into words, checked and appended to the list of its
 * kind, so the order of lines sets the order of chapters within a kind. The first error ends the
 * parse with a message naming the source. After the last line the lists must be equally long.
 * FillIn copies a table into the chapter selection.
 */
#include "career/chapter_goal_table.hpp"

#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>

#include "career/chapter_kind.hpp"

namespace career {

namespace {

// The words are views into the line and are valid only while the parsed text lives. Carriage
// returns count as blanks, so files with Windows line ends parse the same.
std::vector<std::string_view> split_words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

template <class T>
bool parse_number(std::string_view word, T& out) {
  // The number must use up the whole word: "12" passes, while "12x" and "1.5" are refused for an
  // int. A value out of range is refused too.
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// A new kind with two values must be listed here, or its lines are refused for their word count.
int values_of(ChapterKind kind) {
  switch (kind) {
    case ChapterKind::TimeTrail:
    case ChapterKind::RedLight:
    case ChapterKind::Crash:
      return 2;
    default:
      return 1;
  }
}

ChapterGoalTableResult failure(std::string_view source, std::size_t line, const std::string& what) {
  ChapterGoalTableResult r;
  r.error = std::string(source) + (line ? " line " + std::to_string(line) : std::string()) + ": " + what;
  return r;
}

}  // namespace

void ChapterGoalTable::FillIn(ChapterSelect& select) const {
  select.Standart = Standart;
  select.TimeTrail = TimeTrail;
  select.RedLight = RedLight;
  select.Crash = Crash;
  select.Xp = Xp;
  select.Cash = Cash;
  select.Challance = Challance;
}

ChapterGoalTableResult parse_chapter_goal_table(std::string_view text, std::string_view source_name) {
  ChapterGoalTableResult result;
  ChapterGoalTable& t = result.table;
  std::size_t line_no = 0;
  std::size_t pos = 0;
  // The bound includes the end of the text, so a last line without a newline is still read. For
  // "a\nb" the position goes 0, 2, 4 and the loop stops; after a closing newline one empty line is
  // read and skipped.
  while (pos <= text.size()) {
    std::size_t eol = text.find('\n', pos);
    if (eol == std::string_view::npos) eol = text.size();
    std::string_view line = text.substr(pos, eol - pos);
    pos = eol + 1;
    ++line_no;
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    const std::vector<std::string_view> words = split_words(line);
    if (words.empty()) continue;
    const ChapterKindInfo* kind = chapter_kind_named(words[0]);
    if (!kind) return failure(source_name, line_no, "unknown chapter kind \"" + std::string(words[0]) + "\"");
    const int expected = values_of(kind->kind);
    if (static_cast<int>(words.size()) != expected + 1) {
      return failure(source_name, line_no,
                     std::string(kind->name) + " takes " + std::to_string(expected) + " value(s), found " +
                         std::to_string(words.size() - 1));
    }
    int first = 0;
    // The race kind is exempt from the lower bound because its value may be 0, as in the fallback
    // table.
    if (!parse_number(words[1], first) || (first < 1 && kind->kind != ChapterKind::Challance)) {
      return failure(source_name, line_no, "\"" + std::string(words[1]) + "\" is not a whole number above 0");
    }
    int second = 0;
    float seconds = 0;
    if (kind->kind == ChapterKind::TimeTrail) {
      // Written as a negated comparison so that "nan", which from_chars accepts for a float, is
      // refused as well.
      if (!parse_number(words[2], seconds) || !(seconds > 0)) {
        return failure(source_name, line_no, "\"" + std::string(words[2]) + "\" is not a number of seconds above 0");
      }
    } else if (expected == 2 && (!parse_number(words[2], second) || second < 1)) {
      return failure(source_name, line_no, "\"" + std::string(words[2]) + "\" is not a whole number above 0");
    }
    switch (kind->kind) {
      case ChapterKind::Standart:
        t.Standart.push_back({first});
        break;
      case ChapterKind::TimeTrail:
        t.TimeTrail.push_back({first, seconds});
        break;
      case ChapterKind::RedLight:
        t.RedLight.push_back({first, second});
        break;
      case ChapterKind::Crash:
        t.Crash.push_back({first, second});
        break;
      case ChapterKind::Xp:
        t.Xp.push_back({first});
        break;
      case ChapterKind::Cash:
        t.Cash.push_back({first});
        break;
      case ChapterKind::Challance:
        t.Challance.push_back({first});
        break;
    }
  }
  // The standard kind sets the number of pages. With 3 standard goals each other kind needs
  // exactly 3, so that one page index finds a goal in every list.
  const std::size_t pages = t.Standart.size();
  if (pages == 0) return failure(source_name, 0, "no chapters");
  const std::size_t counts[] = {t.TimeTrail.size(), t.RedLight.size(), t.Crash.size(),
                                t.Xp.size(),        t.Cash.size(),     t.Challance.size()};
  for (std::size_t n : counts) {
    if (n != pages) return failure(source_name, 0, "every kind needs the same number of chapters");
  }
  return result;
}

ChapterGoalTableResult load_chapter_goal_table(const std::string& path) {
  // Binary mode passes the bytes on unchanged; the parser deals with line ends itself.
  std::ifstream in(path, std::ios::binary);
  if (!in) return failure(path, 0, "cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return parse_chapter_goal_table(text.str(), path);
}

// One page with a goal of each kind, so it meets the equal-length rule that parsed tables are held
// to.
ChapterGoalTable fallback_chapter_goal_table() {
  ChapterGoalTable t;
  t.Standart = {{2}};
  t.TimeTrail = {{1, 240}};
  t.RedLight = {{2, 3}};
  t.Crash = {{2, 3}};
  t.Xp = {{900}};
  t.Cash = {{40}};
  t.Challance = {{0}};
  return t;
}

}  // namespace career
