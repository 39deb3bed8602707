#include "platform/cef/CefTime.h"

#include <chrono>
#include <cmath>
#include <cstdint>

namespace {

// Days from 1970-01-01 to the given civil date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
  year -= month <= 2;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t mp = (5 * dayOfYear + 2) / 153;
  day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yearOfEra + era * 400 + (month <= 2));
}

}  // namespace

double CefTime::GetDoubleT() const {
  // Months out of 1-12 move the year, as the other fields carry into the days below.
  const int monthIndex = month - 1;
  const std::int64_t yearCarry = monthIndex >= 0 ? monthIndex / 12 : (monthIndex - 11) / 12;
  const std::int64_t days = DaysFromCivil(year + yearCarry, static_cast<int>(monthIndex - yearCarry * 12) + 1, 1) +
                            (day_of_month - 1);
  const double seconds = static_cast<double>(days) * 86400.0 + hour * 3600.0 + minute * 60.0 + second;
  return seconds + millisecond / 1000.0;
}

void CefTime::SetDoubleT(double seconds) {
  const std::int64_t ms = std::llround(seconds * 1000.0);
  std::int64_t days = ms / 86400000;
  std::int64_t msOfDay = ms % 86400000;
  if (msOfDay < 0) msOfDay += 86400000, --days;
  CivilFromDays(days, year, month, day_of_month);
  day_of_week = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  hour = static_cast<int>(msOfDay / 3600000);
  minute = static_cast<int>(msOfDay / 60000 % 60);
  second = static_cast<int>(msOfDay / 1000 % 60);
  millisecond = static_cast<int>(msOfDay % 1000);
}

void CefTime::Now() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  SetDoubleT(std::chrono::duration_cast<std::chrono::milliseconds>(since).count() / 1000.0);
}

void cef_time_now(CefTime* time) {
  if (time) time->Now();
}
