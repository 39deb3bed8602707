// The engine's calendar time record, in UTC.
#pragma once

struct CefTime {
  int year = 0;          // four digits
  int month = 0;         // 1-12
  int day_of_week = 0;   // 0 Sunday - 6 Saturday
  int day_of_month = 0;  // 1-31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;

  // Seconds since 1970-01-01 00:00:00 UTC; fields out of their ranges carry over as a calendar
  // would (day 0 is the last day of the month before). day_of_week is not read.
  double GetDoubleT() const;
  void SetDoubleT(double seconds);
  void Now();
};

// The current wall-clock time.
void cef_time_now(CefTime* time);
