// Builds the emoji catalogue of the chat: emoji/emoji.json and one picture emoji/<unicode>.png per
// entry, from Unicode's emoji test list (Debian's unicode-data) drawn with the Noto colour emoji
// font. Fully-qualified emoji without skin-tone variants, in the list's order; each page keeps at
// most its own number of entries, 1624 in all.
// Usage: emojiart <emoji-test.txt> <output folder> [picture size]
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Ties a group heading of the list to a category. Kept entries are counted per category, not per
// row, so rows that share a category share one budget and must carry the same capacity.
struct Page {
  const char* group;
  const char* category;
  int capacity;
};

// The picker's pages and how many pictures each holds; "People & Body" shares the people page.
const Page kPages[] = {
    {"Smileys & Emotion", "people", 484}, {"People & Body", "people", 484}, {"Animals & Nature", "nature", 147},
    {"Food & Drink", "foods", 67},        {"Activities", "activity", 102},  {"Travel & Places", "travel", 115},
    {"Objects", "objects", 178},          {"Symbols", "symbols", 269},      {"Flags", "flags", 257},
};
constexpr int kSlots = 1624;

struct Entry {
  std::string unicode;  // code points in lower-case hex joined by '-'
  std::string text;     // UTF-8
  std::string shortname;
  std::string category;
};

// Encodes one code point by range, six bits to each trailing byte. U+1F600 takes the last branch
// and becomes F0 9F 98 80.
std::string Utf8Of(unsigned long cp) {
  std::string out;
  if (cp < 0x80) out += static_cast<char>(cp);
  else if (cp < 0x800) out += {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
  else if (cp < 0x10000)
    out += {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)), static_cast<char>(0x80 | (cp & 0x3F))};
  else
    out += {static_cast<char>(0xF0 | (cp >> 18)), static_cast<char>(0x80 | ((cp >> 12) & 0x3F)),
            static_cast<char>(0x80 | ((cp >> 6) & 0x3F)), static_cast<char>(0x80 | (cp & 0x3F))};
  return out;
}

// Lower-cases ASCII letters, keeps digits, folds a run of separators into one underscore and drops
// other bytes: "grinning face" becomes ":grinning_face:". Names that differ only in dropped
// characters therefore collide, which main resolves with a number.
std::string ShortnameOf(const std::string& name) {
  std::string out = ":";
  for (char c : name) {
    if (c >= 'A' && c <= 'Z') out += static_cast<char>(c - 'A' + 'a');
    else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) out += c;
    else if ((c == ' ' || c == '-' || c == '_') && out.back() != '_') out += '_';
  }
  while (out.size() > 1 && out.back() == '_') out.pop_back();
  return out + ":";
}

// Escapes only quotes and backslashes. Control characters would pass through and break the JSON,
// so callers must hand in none.
std::string JsonString(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Returns false when the text leaves no ink or the PNG cannot be written; main then leaves the
// entry out.
bool Draw(const Entry& e, const std::string& file, int size) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("Noto Color Emoji");
  pango_font_description_set_absolute_size(font, size * 0.8 * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  // The layout keeps its own copy of the description, so it can be freed here.
  pango_font_description_free(font);
  pango_layout_set_text(layout, e.text.c_str(), -1);
  PangoRectangle ink, logical;
  pango_layout_get_pixel_extents(layout, &ink, &logical);
  bool drawn = ink.width > 0 && ink.height > 0;
  if (drawn) {
    // Centred and fitted: some sequences draw wider than one cell.
    const double scale = std::min(1.0, std::min(static_cast<double>(size) / ink.width, static_cast<double>(size) / ink.height));
    // Cairo applies the last transform first: the ink's centre moves to the origin, is scaled,
    // then moves to the picture's centre. With size 24 and ink from 0 to 48, the scale is 0.5 and
    // the edges land on 0 and 24.
    cairo_translate(cr, size / 2.0, size / 2.0);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -(ink.x + ink.width / 2.0), -(ink.y + ink.height / 2.0));
    pango_cairo_show_layout(cr, layout);
    drawn = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
  }
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return drawn;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <emoji-test.txt> <output folder> [size]\n", argv[0]);
    return 2;
  }
  const int size = argc > 3 ? std::atoi(argv[3]) : 24;
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "emojiart: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::string folder = argv[2];
  std::map<std::string, int> used;  // category -> entries kept
  std::set<std::string> shortnames;
  std::vector<Entry> entries;
  const Page* page = nullptr;
  std::string line;
  while (std::getline(in, line) && static_cast<int>(entries.size()) < kSlots) {
    if (line.rfind("# group: ", 0) == 0) {
      // A heading missing from kPages leaves page null, so the lines under it are skipped until a
      // known group starts.
      page = nullptr;
      for (const Page& p : kPages)
        if (line.substr(9) == p.group) page = &p;
      continue;
    }
    if (!page || line.empty() || line[0] == '#') continue;
    const size_t semi = line.find(';'), hash = line.find('#');
    // The status must stand between the semicolon and the first '#'; a match further right belongs
    // to the comment, and no match gives npos, which is also greater than hash.
    if (semi == std::string::npos || hash == std::string::npos || line.find("fully-qualified", semi) > hash) continue;
    std::istringstream points(line.substr(0, semi));
    std::string hex;
    Entry e;
    bool skin = false;
    while (points >> hex) {
      const unsigned long cp = std::strtoul(hex.c_str(), nullptr, 16);
      // One skin-tone modifier anywhere in the sequence marks the entire entry for skipping.
      skin |= cp >= 0x1F3FB && cp <= 0x1F3FF;
      e.text += Utf8Of(cp);
      // The selector is already in e.text, so the drawing keeps it: "2764 FE0F" draws both code
      // points but is named "2764".
      if (cp == 0xFE0F) continue;  // the presentation selector is not part of the name
      if (!e.unicode.empty()) e.unicode += '-';
      for (char& c : hex) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      e.unicode += hex;
    }
    if (skin || used[page->category] >= page->capacity) continue;
    // "# 😀 E1.0 grinning face": the name follows the version.
    std::istringstream comment(line.substr(hash + 1));
    // The glyph and version are read only to step over them; the remaining words form the name.
    std::string glyph, version, name, word;
    comment >> glyph >> version;
    while (comment >> word) name += (name.empty() ? "" : " ") + word;
    e.shortname = ShortnameOf(name);
    // Numbers start at 2 and rise until the name is free. "keycap: #" gives ":keycap:", "keycap:
    // *" then gives ":keycap_2:", and a later "keycap: 2" finds that taken and becomes
    // ":keycap_2_2:".
    for (int n = 2; shortnames.count(e.shortname); ++n) e.shortname = ShortnameOf(name + " " + std::to_string(n));
    e.category = page->category;
    // Drawing comes before the bookkeeping, so an entry that fails uses up neither a shortname nor
    // a place on its page, and each catalogue entry has its picture.
    if (!Draw(e, folder + "/" + e.unicode + ".png", size)) continue;
    shortnames.insert(e.shortname);
    ++used[page->category];
    entries.push_back(e);
  }
  std::ofstream out(folder + "/emoji.json");
  out << "{\n";
  for (size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    // The order is one-based and written as a string; the comma is left out after the last entry
    // because JSON allows none there.
    out << "  " << JsonString(e.unicode) << ": {\"unicode\": " << JsonString(e.unicode) << ", \"emoji_order\": \""
        << (i + 1) << "\", \"shortname\": " << JsonString(e.shortname) << ", \"category\": " << JsonString(e.category)
        << "}" << (i + 1 < entries.size() ? "," : "") << "\n";
  }
  out << "}\n";
  std::printf("emojiart: %zu emoji\n", entries.size());
  // A failed open leaves the stream failed through the writes, so a missing output folder ends in
  // exit code 1.
  return out ? 0 : 1;
}
