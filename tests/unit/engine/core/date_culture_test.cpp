// Local date-and-time text per culture: what each writes, what each reads back, and how a text written
// under another region setting is still understood.
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/DateCulture.h"

namespace {

using engine::DateCulture;
using engine::WallClock;

// 2026-03-04 15:07:09 local time: a day with a month below 13 and a day below 13, so orders are ambiguous.
WallClock::TimePoint Local(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

const DateCulture& Culture(const char* name) {
    const DateCulture* culture = DateCulture::Find(name);
    EXPECT_NE(culture, nullptr) << name;
    return culture ? *culture : DateCulture::Invariant();
}

TEST(DateCultureTest, EachCultureWritesItsPatternAndReadsItBack) {
    const WallClock::TimePoint when = Local(2026, 3, 4, 15, 7, 9);
    const struct {
        const char* culture;
        const char* text;
    } cases[] = {
        {"", "03/04/2026 15:07:09"},      {"en-US", "3/4/2026 3:07:09 PM"}, {"en-GB", "04/03/2026 15:07:09"},
        {"de-DE", "04.03.2026 15:07:09"}, {"ru-RU", "04.03.2026 15:07:09"}, {"nl-NL", "4-3-2026 15:07:09"},
        {"sv-SE", "2026-03-04 15:07:09"}, {"ja-JP", "2026/03/04 15:07:09"}, {"zh-CN", "2026/3/4 15:07:09"},
        {"iso", "2026-03-04T15:07:09"},
    };
    for (const auto& c : cases) {
        const DateCulture& culture = *c.culture ? Culture(c.culture) : DateCulture::Invariant();
        EXPECT_EQ(culture.Format(when), c.text) << c.culture;
        EXPECT_EQ(culture.Parse(c.text), when) << c.culture;
    }
}

TEST(DateCultureTest, TwelveHourClockAroundMidnightAndNoon) {
    const DateCulture& us = Culture("en-US");
    EXPECT_EQ(us.Format(Local(2026, 1, 2, 0, 5, 0)), "1/2/2026 12:05:00 AM");
    EXPECT_EQ(us.Format(Local(2026, 1, 2, 12, 5, 0)), "1/2/2026 12:05:00 PM");
    EXPECT_EQ(us.Parse(" 1/2/2026  12:05:00 am "), Local(2026, 1, 2, 0, 5, 0)) << "blanks and case are loose";
    EXPECT_FALSE(us.Parse("1/2/2026 13:05:00 PM")) << "no 13 o'clock on a 12-hour clock";
    EXPECT_FALSE(us.Parse("1/2/2026 12:05:00")) << "the AM/PM is part of the pattern";
}

TEST(DateCultureTest, RejectsWhatIsNoDate) {
    const DateCulture& de = Culture("de-DE");
    for (const char* text : {"", "garbage", "31.02.2026 10:00:00", "29.02.2025 10:00:00",
                             "01.13.2026 10:00:00", "01.01.2026 24:00:00", "01.01.2026 10:60:00",
                             "01.01.2026 10:00:00 extra", "01.01.26 10:00:00", "1.1.2026"}) {
        EXPECT_FALSE(de.Parse(text)) << "'" << text << "'";
    }
    EXPECT_TRUE(de.Parse("29.02.2028 10:00:00")) << "a leap day";
}

TEST(DateCultureTest, FindsCulturesByLocaleNameOrLanguage) {
    EXPECT_EQ(Culture("de_DE.UTF-8").name(), "de-DE");
    EXPECT_EQ(Culture("en_GB.utf8@euro").name(), "en-GB");
    EXPECT_EQ(Culture("ja").name(), "ja-JP");
    EXPECT_EQ(DateCulture::Find("C"), nullptr);
    EXPECT_EQ(DateCulture::Find("xx_YY"), nullptr);
}

TEST(DateCultureTest, AnotherCulturesTextIsStillReadAndAmbiguityFavoursThePast) {
    const WallClock::TimePoint now = Local(2026, 3, 10, 12, 0, 0);
    const DateCulture& de = Culture("de-DE");

    // Written under a US setting, read under a German one.
    auto us = engine::ParseInAnyCulture("3/4/2026 3:07:09 PM", de, now);
    ASSERT_TRUE(us);
    EXPECT_EQ(us->when, Local(2026, 3, 4, 15, 7, 9));
    EXPECT_EQ(us->culture->name(), "en-US");

    // 04/03: the 4th of March (British) and the 3rd of April (invariant) both parse; April is still to
    // come, so the text was the British March date.
    auto slash = engine::ParseInAnyCulture("04/03/2026 15:07:09", de, now);
    ASSERT_TRUE(slash);
    EXPECT_EQ(slash->when, Local(2026, 3, 4, 15, 7, 9));

    // Where both lie in the past the later one wins: less fill is granted than may be owed, never more.
    auto both = engine::ParseInAnyCulture("02/01/2026 10:00:00", de, now);
    ASSERT_TRUE(both);
    EXPECT_EQ(both->when, Local(2026, 2, 1, 10, 0, 0));

    auto own = engine::ParseInAnyCulture("04.03.2026 15:07:09", de, now);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->culture, &de) << "the preferred culture reads first";

    // Written in Britain on the 4th of March, read where 04/03 is the 3rd of April, still to come.
    const DateCulture& invariant = DateCulture::Invariant();
    auto moved = engine::ParseInAnyCulture("04/03/2026 15:07:09", invariant, now);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->when, Local(2026, 3, 4, 15, 7, 9));
    EXPECT_EQ(moved->culture->name(), "en-GB");
    // Only a clock set back puts every reading ahead; then the preferred one stands.
    auto ahead = engine::ParseInAnyCulture("12.05.2026 10:00:00", de, now);
    ASSERT_TRUE(ahead);
    EXPECT_EQ(ahead->when, Local(2026, 5, 12, 10, 0, 0));
    EXPECT_FALSE(engine::ParseInAnyCulture("not a time", de, now));
}

}  // namespace
