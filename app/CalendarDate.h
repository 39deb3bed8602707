// A plain Gregorian date with day arithmetic. A date built from invalid fields is invalid: it is
// never after any date, and no date is after it.
#pragma once

class CalendarDate {
 public:
  CalendarDate() = default;
  CalendarDate(int year, int month, int day);

  static int DaysInMonth(int year, int month);  // 0 for a month outside 1..12
  static bool IsLeapYear(int year);

  bool IsValid() const { return valid_; }
  int Year() const { return year_; }
  int Month() const { return month_; }
  int Day() const { return day_; }

  // The date days earlier (days >= 0); an invalid date stays invalid.
  CalendarDate SubtractDays(int days) const;
  // True when both are valid and this one is later.
  bool IsAfter(const CalendarDate& other) const;

 private:
  bool valid_ = false;
  int year_ = 0;
  int month_ = 0;
  int day_ = 0;
};
