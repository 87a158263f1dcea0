/*
 * Checks the text helpers for splitting, dates and numbers, with the date read from a clock the
 * test sets.
 */
#include "platform/base/clock.h"
#include "util/text.h"

#include <gtest/gtest.h>

namespace {

using Parts = std::vector<std::string>;

TEST(Split, EntriesBetweenSeparators) {
    struct Case {
        std::string in;
        Parts out;
    };
    // A separator ends an entry, so a last one adds no empty entry: "," gives one, not two.
    for (const Case& c :
         {Case{"9,0,12,", {"9", "0", "12"}}, Case{",a", {"", "a"}}, Case{"a,,b", {"a", "", "b"}},
          Case{"", {}}, Case{"abc", {"abc"}}, Case{",", {""}}, Case{",,", {"", ""}}}) {
        EXPECT_EQ(split(c.in, ','), c.out) << '"' << c.in << '"';
    }
    // The literal is broken after \xff because a following b would be read as another hex digit.
    EXPECT_EQ(split("a\xff"
                    "b\xff",
                    '\xff'),
              (Parts{"a", "b"}))
        << "bytes, not characters";
}

TEST(TodayStr, LocalDateFromTheClock) {
    platform::ManualClock clock(2015, 7, 4);
    platform::ScopedClock installed(clock);
    // Month and day are padded to two digits.
    EXPECT_EQ(todayStr("/"), "2015/07/04");
    EXPECT_EQ(todayStr(""), "20150704");
    clock.setDate(1999, 12, 31);
    EXPECT_EQ(todayStr("-"), "1999-12-31");
}

TEST(Tostr, Decimal) {
    EXPECT_EQ(tostr(7), "7");
    EXPECT_EQ(tostr(100), "100");
    EXPECT_EQ(tostr(-3), "-3");
    EXPECT_EQ(tostr(0), "0");
}

} // namespace
