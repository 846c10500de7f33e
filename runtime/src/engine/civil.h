// Shared by the shortcuts: the arithmetic of civil dates by which they tell
// what ICU's calendar shows without asking it. ICU's Gregorian calendar
// counts by the Julian rules up to 4 October 1582 and by the Gregorian ones
// from the next day, 15 October 1582, on. Days count from 1970-01-01 (the
// Gregorian date), months from 0 for January.
#pragma once

#include <cstdint>

namespace tivok9::engine::civil {

// From this year on, every date ICU's calendar shows is the proleptic
// Gregorian one, month lengths included.
inline constexpr int64_t kFirstGregorianYear = 1583;
// The latest year the shortcuts reason about: far inside ICU's range, and
// far from where the day and month counts in 64 bits could overflow.
inline constexpr int64_t kLastYear = 1'000'000;
// The first day ICU's calendar counts by the Gregorian rules, 1582-10-15.
inline constexpr int64_t kGregorianChangeDay = -141427;

struct Date {
  int64_t year = 1970;  // astronomical: 0 is 1 BC
  int32_t month = 0;    // 0 to 11
  int32_t day = 1;      // 1 to 31
  bool operator==(const Date&) const = default;
};

constexpr bool in_gregorian_years(int64_t year) { return year >= kFirstGregorianYear && year <= kLastYear; }

constexpr bool is_gregorian_leap_year(int64_t year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

constexpr bool is_julian_leap_year(int64_t year) { return year % 4 == 0; }

constexpr int32_t month_length(int32_t month, bool leap_year) {
  constexpr int32_t kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 1 && leap_year ? 29 : kLengths[month];
}

constexpr int32_t gregorian_month_length(int64_t year, int32_t month) {
  return month_length(month, is_gregorian_leap_year(year));
}

namespace detail {

constexpr int64_t floor_div(int64_t a, int64_t b) { return (a >= 0 ? a : a - (b - 1)) / b; }

// Years counted from March, so that a leap day ends its year.
constexpr int64_t march_year(const Date& date) { return date.year - (date.month <= 1 ? 1 : 0); }
constexpr int64_t day_of_march_year(const Date& date) {
  return (153 * (date.month <= 1 ? date.month + 10 : date.month - 2) + 2) / 5 + date.day - 1;
}

// The date of the day of a year counted from March.
constexpr Date date_of_march_day(int64_t march_year, int64_t day_of_year) {
  int64_t shifted_month = (5 * day_of_year + 2) / 153;  // March is 0
  Date date;
  date.day = static_cast<int32_t>(day_of_year - (153 * shifted_month + 2) / 5 + 1);
  date.month = static_cast<int32_t>(shifted_month < 10 ? shifted_month + 2 : shifted_month - 10);
  date.year = march_year + (date.month <= 1 ? 1 : 0);
  return date;
}

// Day counts from the first of March of year 0 (by each calendar's rules) to 1970-01-01.
constexpr int64_t kGregorianEpochDays = 719468;
constexpr int64_t kJulianEpochDays = 719470;

}  // namespace detail

// The usual days-from-civil arithmetic over 400-year cycles of 146097 days.
constexpr int64_t days_from_gregorian(const Date& date) {
  int64_t year = detail::march_year(date);
  int64_t cycle = detail::floor_div(year, 400);
  int64_t year_of_cycle = year - cycle * 400;
  int64_t day_of_cycle =
      year_of_cycle * 365 + year_of_cycle / 4 - year_of_cycle / 100 + detail::day_of_march_year(date);
  return cycle * 146097 + day_of_cycle - detail::kGregorianEpochDays;
}

constexpr Date gregorian_from_days(int64_t days) {
  int64_t z = days + detail::kGregorianEpochDays;
  int64_t cycle = detail::floor_div(z, 146097);
  int64_t day_of_cycle = z - cycle * 146097;
  int64_t year_of_cycle =
      (day_of_cycle - day_of_cycle / 1460 + day_of_cycle / 36524 - day_of_cycle / 146096) / 365;
  int64_t day_of_year = day_of_cycle - (365 * year_of_cycle + year_of_cycle / 4 - year_of_cycle / 100);
  return detail::date_of_march_day(year_of_cycle + cycle * 400, day_of_year);
}

// The same over 4-year cycles of 1461 days.
constexpr int64_t days_from_julian(const Date& date) {
  int64_t year = detail::march_year(date);
  int64_t cycle = detail::floor_div(year, 4);
  int64_t day_of_cycle = (year - cycle * 4) * 365 + detail::day_of_march_year(date);
  return cycle * 1461 + day_of_cycle - detail::kJulianEpochDays;
}

constexpr Date julian_from_days(int64_t days) {
  int64_t z = days + detail::kJulianEpochDays;
  int64_t cycle = detail::floor_div(z, 1461);
  int64_t day_of_cycle = z - cycle * 1461;
  int64_t year_of_cycle = (day_of_cycle - day_of_cycle / 1460) / 365;
  return detail::date_of_march_day(year_of_cycle + cycle * 4, day_of_cycle - 365 * year_of_cycle);
}

// The date ICU's calendar shows on the day.
constexpr Date calendar_date_from_days(int64_t days) {
  return days >= kGregorianChangeDay ? gregorian_from_days(days) : julian_from_days(days);
}

static_assert(days_from_gregorian({1970, 0, 1}) == 0 && days_from_julian({1969, 11, 19}) == 0);
static_assert(days_from_julian({1582, 9, 4}) + 1 == days_from_gregorian({1582, 9, 15}));
static_assert(days_from_gregorian({1582, 9, 15}) == kGregorianChangeDay);

}  // namespace tivok9::engine::civil
