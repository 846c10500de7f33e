// The civil-date arithmetic of the shortcuts against ICU's calendar: the
// date ICU shows on a day, in GMT, across the change of rules in October
// 1582, through the first Gregorian year, past the last year the shortcuts
// reason about, at random, and at both ends of ICU's range; and month
// lengths against ICU's actual maximum of the day of month.
#include "engine/civil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "engine/calendar.h"
#include "engine/moment_range.h"

namespace tivok9::differential_test {
namespace {

using engine::civil::Date;
namespace civil = engine::civil;

constexpr double kDay = 86400000.0;

class Civil : public ::testing::Test {
 public:
  // The date ICU's calendar shows at the start of the day, in GMT.
  Date icu_date(int64_t days) {
    UErrorCode status = U_ZERO_ERROR;
    ucal_setMillis(calendar.get(), static_cast<double>(days) * kDay, &status);
    Date date{ucal_get(calendar.get(), UCAL_EXTENDED_YEAR, &status),
              ucal_get(calendar.get(), UCAL_MONTH, &status), ucal_get(calendar.get(), UCAL_DATE, &status)};
    EXPECT_TRUE(U_SUCCESS(status)) << days;
    return date;
  }

  int32_t icu_month_length(const Date& date) {
    UErrorCode status = U_ZERO_ERROR;
    ucal_setMillis(calendar.get(), static_cast<double>(civil::days_from_gregorian(date)) * kDay, &status);
    int32_t length = ucal_getLimit(calendar.get(), UCAL_DATE, UCAL_ACTUAL_MAXIMUM, &status);
    EXPECT_TRUE(U_SUCCESS(status));
    return length;
  }

  static std::string shown(const Date& d) {
    return std::to_string(d.year) + "-" + std::to_string(d.month + 1) + "-" + std::to_string(d.day);
  }

  // Each day from `first` for `count` days: ICU's date, and back to the day
  // by the rules ICU's calendar follows on it.
  void expect_icu_dates(int64_t first, int64_t count) {
    for (int64_t days = first; days < first + count; ++days) {
      Date date = civil::calendar_date_from_days(days);
      ASSERT_EQ(shown(date), shown(icu_date(days))) << "day " << days;
      int64_t back = days >= civil::kGregorianChangeDay ? civil::days_from_gregorian(date)
                                                        : civil::days_from_julian(date);
      ASSERT_EQ(back, days) << shown(date);
    }
  }

  static int64_t first_day_of(int64_t year) { return civil::days_from_gregorian({year, 0, 1}); }

  engine::CalendarPtr calendar = engine::open_icu_calendar("en_US", u"GMT");
  std::mt19937_64 random{15821015};
};

TEST_F(Civil, DatesAcrossTheChangeOfRulesAndTheFirstGregorianYear) {
  expect_icu_dates(civil::kGregorianChangeDay - 800, 1600);
  expect_icu_dates(first_day_of(civil::kFirstGregorianYear) - 400, 800);
  EXPECT_EQ(shown(civil::calendar_date_from_days(civil::kGregorianChangeDay - 1)), "1582-10-4");
  EXPECT_EQ(shown(civil::calendar_date_from_days(civil::kGregorianChangeDay)), "1582-10-15");
}

TEST_F(Civil, DatesAroundTheEpochLeapCenturiesAndTheLastYear) {
  expect_icu_dates(-800, 1600);
  for (int64_t year : {1600, 1700, 1900, 2000, 2100, 2400, 30000, 32768})
    expect_icu_dates(first_day_of(year) - 70, 140);
  expect_icu_dates(first_day_of(civil::kLastYear) - 400, 800);
  expect_icu_dates(first_day_of(civil::kLastYear + 1) - 400, 800);
}

TEST_F(Civil, DatesAtRandomAndAtBothEndsOfTheRange) {
  const engine::MomentRange& range = engine::moment_range();
  auto first = static_cast<int64_t>(std::ceil(range.min / kDay));
  auto last = static_cast<int64_t>(std::floor(range.max / kDay));
  expect_icu_dates(first, 1000);
  expect_icu_dates(last - 999, 1000);
  std::uniform_int_distribution<int64_t> any_day(first, last);
  for (int i = 0; i < 20000; ++i) expect_icu_dates(any_day(random), 1);
}

TEST_F(Civil, GregorianMonthLengthsAreIcus) {
  for (int64_t year : {int64_t{1583}, int64_t{1600}, int64_t{1700}, int64_t{1996}, int64_t{1999},
                       int64_t{2000}, int64_t{2100}, int64_t{30000}, civil::kLastYear - 4, civil::kLastYear})
    for (int32_t month = 0; month < 12; ++month)
      EXPECT_EQ(civil::gregorian_month_length(year, month), icu_month_length({year, month, 1}))
          << year << "-" << month + 1;
}

}  // namespace
}  // namespace tivok9::differential_test
