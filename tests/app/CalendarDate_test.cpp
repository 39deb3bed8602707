#include "app/CalendarDate.h"

#include <gtest/gtest.h>

namespace {

TEST(CalendarDate, StoresOnlyValidDates) {
  struct Case {
    int year, month, day;
    bool valid;
  } cases[] = {
      {2024, 2, 29, true},  {2023, 2, 29, false}, {2000, 2, 29, true}, {1900, 2, 29, false},
      {2024, 12, 31, true}, {2024, 4, 31, false}, {2024, 13, 1, false}, {2024, 0, 1, false},
      {2024, 1, 0, false},  {0, 1, 1, false},     {-5, 1, 1, false},   {1, 1, 1, true},
  };
  for (const Case& c : cases) {
    const CalendarDate d(c.year, c.month, c.day);
    EXPECT_EQ(d.IsValid(), c.valid) << c.year << "-" << c.month << "-" << c.day;
    if (!c.valid) {
      EXPECT_EQ(d.Year(), 0);  // nothing half-set
      EXPECT_EQ(d.Day(), 0);
    }
  }
  EXPECT_FALSE(CalendarDate().IsValid());
  EXPECT_EQ(CalendarDate::DaysInMonth(2024, 2), 29);
  EXPECT_EQ(CalendarDate::DaysInMonth(2100, 2), 28);
  EXPECT_EQ(CalendarDate::DaysInMonth(2024, 13), 0);
}

TEST(CalendarDate, SubtractDaysAcrossMonthYearAndLeapDay) {
  struct Case {
    int y, m, d, days, ey, em, ed;
  } cases[] = {
      {2024, 1, 3, 7, 2023, 12, 27},  {2024, 3, 5, 7, 2024, 2, 27},  {2023, 3, 5, 7, 2023, 2, 26},
      {2024, 3, 1, 1, 2024, 2, 29},   {2024, 3, 10, 0, 2024, 3, 10}, {2024, 5, 1, 31, 2024, 3, 31},
      {2025, 1, 1, 366, 2024, 1, 1},   {2024, 3, 1, 366, 2023, 3, 1},
  };
  for (const Case& c : cases) {
    const CalendarDate from(c.y, c.m, c.d);
    const CalendarDate to = from.SubtractDays(c.days);
    ASSERT_TRUE(to.IsValid());
    EXPECT_EQ(to.Year(), c.ey) << c.y << "-" << c.m << "-" << c.d << " - " << c.days;
    EXPECT_EQ(to.Month(), c.em);
    EXPECT_EQ(to.Day(), c.ed);
    EXPECT_EQ(from.Day(), c.d);  // the object itself is unchanged
  }
  EXPECT_FALSE(CalendarDate().SubtractDays(7).IsValid());
  EXPECT_FALSE(CalendarDate(1, 1, 3).SubtractDays(7).IsValid());  // before year 1
  EXPECT_FALSE(CalendarDate(2024, 1, 3).SubtractDays(-1).IsValid());
}

TEST(CalendarDate, IsAfterComparesFieldsAndNeverInvalidDates) {
  const CalendarDate d(2024, 3, 3);
  EXPECT_TRUE(d.IsAfter(CalendarDate(2024, 3, 2)));
  EXPECT_TRUE(d.IsAfter(CalendarDate(2024, 2, 29)));
  EXPECT_TRUE(d.IsAfter(CalendarDate(2023, 12, 31)));
  EXPECT_FALSE(d.IsAfter(d));
  EXPECT_FALSE(d.IsAfter(CalendarDate(2024, 3, 4)));
  EXPECT_FALSE(d.IsAfter(CalendarDate(2025, 1, 1)));
  const CalendarDate invalid(2024, 2, 30);
  EXPECT_FALSE(d.IsAfter(invalid));
  EXPECT_FALSE(invalid.IsAfter(d));
}

}  // namespace
