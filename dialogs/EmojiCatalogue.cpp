/*
 * Turns the catalogue's JSON into two name maps and eight page arrays. Load works in two passes:
 * the first checks the entries and files them by their order number, the second walks those
 * numbers upwards and appends each name to the page of its category. PageCount and PageEntry then
 * read the pages by index. Load appends to the page counters without resetting them, so it is
 * meant to run once per object.
 */
#include "dialogs/EmojiCatalogue.h"

#include <json/json.h>

#include <cstdlib>
#include <memory>

namespace {

// The position in this table is the page number, so it must stay in step with the counts in
// PageCount, the switch in PageEntry and the pages table in Load.
const char* const kCategories[EmojiCatalogue::kPageCount] = {"people", "nature", "foods", "activity",
                                                             "travel", "objects", "symbols", "flags"};

}  // namespace

const char* EmojiCatalogue::PageCategory(int page) {
  return page >= 0 && page < kPageCount ? kCategories[page] : "";
}

bool EmojiCatalogue::IsCatalogueName(const std::string& unicode) {
  if (unicode.empty()) return false;
  for (char c : unicode)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == '-')) return false;
  return true;
}

int EmojiCatalogue::PageCount(int page) const {
  const int counts[] = {peopleCount, natureCount, foodsCount, activityCount, travelCount, objectsCount, symbolsCount, flagsCount};
  return page >= 0 && page < kPageCount ? counts[page] : 0;
}

std::string EmojiCatalogue::PageEntry(int page, int index) const {
  // PageCount gives 0 for an unknown page, so this test also refuses bad page numbers and the
  // default case below can only mean page 7.
  if (index < 0 || index >= PageCount(page)) return std::string();
  switch (page) {
    case 0: return people[static_cast<size_t>(index)];
    case 1: return nature[static_cast<size_t>(index)];
    case 2: return foods[static_cast<size_t>(index)];
    case 3: return activity[static_cast<size_t>(index)];
    case 4: return travel[static_cast<size_t>(index)];
    case 5: return objects[static_cast<size_t>(index)];
    case 6: return symbols[static_cast<size_t>(index)];
    default: return flags[static_cast<size_t>(index)];
  }
}

bool EmojiCatalogue::Load(const std::string& json) {
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value root;
  std::string errors;
  // Returns before any map or page is touched, so a failed parse leaves the object as it was.
  if (!reader->parse(json.data(), json.data() + json.size(), &root, &errors) || !root.isObject()) return false;
  auto text = [](const Json::Value& entry, const char* key) {
    const Json::Value& v = entry[key];
    return v.isString() ? v.asString() : std::string();
  };
  // Members come in ascending name order: of two entries with one order, the later name wins.
  for (const std::string& name : root.getMemberNames()) {
    const Json::Value& entry = root[name];
    if (!entry.isObject()) continue;
    const std::string unicode = text(entry, "unicode");
    if (!IsCatalogueName(unicode)) continue;
    const std::string shortname = text(entry, "shortname");
    unicodeToShortname[unicode] = shortname;
    shortnameToUnicode[shortname] = unicode;
    // Missing or non-numeric text gives 0 and is skipped by the range check; such an entry stays
    // in the name maps but appears on no page.
    const int order = std::atoi(text(entry, "emoji_order").c_str());
    if (order < 1 || order > kSlots) continue;
    // Orders count from 1 and slots from 0: order 1 goes to slot 0, order 1624 to slot 1623.
    byOrder[static_cast<size_t>(order - 1)] = unicode;
    orderToCategory[order] = text(entry, "category");
  }
  struct Page {
    std::string* slots;
    size_t capacity;
    int* count;
  };
  const Page pages[kPageCount] = {{people.data(), people.size(), &peopleCount},       {nature.data(), nature.size(), &natureCount},
                                  {foods.data(), foods.size(), &foodsCount},          {activity.data(), activity.size(), &activityCount},
                                  {travel.data(), travel.size(), &travelCount},       {objects.data(), objects.size(), &objectsCount},
                                  {symbols.data(), symbols.size(), &symbolsCount},    {flags.data(), flags.size(), &flagsCount}};
  // The map iterates in ascending key order, which gives each page its display order.
  for (const auto& [order, category] : orderToCategory) {
    for (int k = 0; k < kPageCount; ++k) {
      if (category != kCategories[k]) continue;
      const Page& p = pages[k];
      // Names beyond a page's capacity are dropped; the sixty-eighth food, for example, would not
      // be stored.
      if (static_cast<size_t>(*p.count) < p.capacity) p.slots[(*p.count)++] = byOrder[static_cast<size_t>(order - 1)];
      break;
    }
  }
  return true;
}
