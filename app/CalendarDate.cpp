#include "app/CalendarDate.h"

CalendarDate::CalendarDate(int year, int month, int day) {
  if (year > 0 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month)) {
    valid_ = true;
    year_ = year;
    month_ = month;
    day_ = day;
  }
}

bool CalendarDate::IsLeapYear(int year) { return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0); }

int CalendarDate::DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  if (month == 2 && IsLeapYear(year)) return 29;
  return kDays[month - 1];
}

CalendarDate CalendarDate::SubtractDays(int days) const {
  if (!valid_ || days < 0) return CalendarDate();
  int year = year_;
  int month = month_;
  long long day = static_cast<long long>(day_) - days;
  while (day <= 0) {
    if (--month == 0) {
      month = 12;
      if (--year <= 0) return CalendarDate();
    }
    day += DaysInMonth(year, month);
  }
  return CalendarDate(year, month, static_cast<int>(day));
}

bool CalendarDate::IsAfter(const CalendarDate& other) const {
  if (!valid_ || !other.valid_) return false;
  if (year_ != other.year_) return year_ > other.year_;
  if (month_ != other.month_) return month_ > other.month_;
  return day_ > other.day_;
}
