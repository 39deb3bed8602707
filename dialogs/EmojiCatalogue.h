// The emoji catalogue of the picker: "emoji/emoji.json" sorted into its eight pages, and the two
// name maps the chat send and display use. Only entries whose "unicode" is made of [0-9a-f-] are
// taken: the name goes into a picture's path and a skin image attribute.
#pragma once

#include <array>
#include <map>
#include <string>

struct EmojiCatalogue {
  static constexpr int kSlots = 1624;
  static constexpr int kPageCount = 8;

  std::map<std::string, std::string> unicodeToShortname;
  std::map<std::string, std::string> shortnameToUnicode;
  std::map<int, std::string> orderToCategory;
  std::array<std::string, kSlots> byOrder;
  std::array<std::string, 484> people;
  std::array<std::string, 147> nature;
  std::array<std::string, 67> foods;
  std::array<std::string, 102> activity;
  std::array<std::string, 115> travel;
  std::array<std::string, 178> objects;
  std::array<std::string, 269> symbols;
  std::array<std::string, 257> flags;
  std::array<std::string, 5> reserved;  // nothing fills it
  int peopleCount = 0;
  int natureCount = 0;
  int foodsCount = 0;
  int activityCount = 0;
  int travelCount = 0;
  int objectsCount = 0;
  int symbolsCount = 0;
  int flagsCount = 0;

  // Page k (0 people .. 7 flags): the category name, its filled count and entry i ("" past it).
  static const char* PageCategory(int page);
  int PageCount(int page) const;
  std::string PageEntry(int page, int index) const;

  // Fills the maps and pages from the catalogue's UTF-8 text. False (nothing filled) when it is
  // no JSON object.
  bool Load(const std::string& json);
  static bool IsCatalogueName(const std::string& unicode);
};
