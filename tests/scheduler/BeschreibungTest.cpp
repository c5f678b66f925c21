/*
 * Compares the wording of weekly and monthly schedules and the dates of weekdays within a month
 * with fixed examples. The monthly day mask becomes a list of number pairs, and such a list
 * becomes the readable text.
 */
#include "SchedulerFixture.h"
#include "scheduler/Beschreibung.h"
#include "scheduler/TaskDatei.h"

using namespace modGlobalFunctions;

TEST_F(SchedulerTest, ScheduleTextsInWords) {
    const double start = Tag(16) + Um(10, 0);
    EXPECT_EQ(GetSchedulerTaskStartArtWocheStartzeit(start, "1010100"), "10:00:00 Mo,Mi,Fr");
    EXPECT_EQ(GetSchedulerTaskStartArtWocheStartzeit(start, "0000000"), "10:00:00 ");
    // Read in pairs: a second number of 0 means a day of the month, 1 to 5 here Monday to Friday.
    // "2,1" is the second Monday, "5,5" the last Friday, "6,6" the last day.
    const std::vector<std::pair<std::string, std::string>> monatlich{
        {"1,0,15,0", "Tag: 1,15 10:00:00"},
        {"2,1,6,6", "2. Mo, letzter Tag 10:00:00"},
        {"1,0,5,5", "Tag: 1, letzter Fr 10:00:00"},
        {"", "-"},
    };
    for (const auto& [liste, text] : monatlich) EXPECT_EQ(GetSchedulerTaskStartArtMonatlichStartzeit(liste, start), text);

    // Positions 0 to 30 are days; from 31 on, five belong to a weekday. Position 32 gives 32-31=1,
    // the second Monday "2,1"; 65 gives 34, "5,7"; 66 is the last day.
    std::string maske(67, '0');
    maske[0] = maske[14] = maske[32] = maske[66] = '1';
    EXPECT_EQ(GetSchedulerTaskStartArtMonatlichTageString(maske), "1,0,15,0,2,1,6,6");
    maske = std::string(67, '0');
    maske[0] = maske[65] = '1';
    EXPECT_EQ(GetSchedulerTaskStartArtMonatlichTageString(maske), "1,0,5,7");
    EXPECT_EQ(GetSchedulerTaskStartArtMonatlichTageString(std::string(90, '1')).substr(0, 4), "1,0,");
    EXPECT_EQ(GetSchedulerTaskStartArtMonatlichTageString(std::string(67, '0')), "");
}

TEST_F(SchedulerTest, WeekdayOfMonth) {
    frmScheduler s{fenster_, uhr_};
    // Sunday 1 … Saturday 7; 5 is the last occurrence.
    EXPECT_EQ(s.Starts().GetWeekdayOfMonth(6, 1, 2027, 5), Tag(29, 1, 2027)); // January 2027 has five Fridays
    EXPECT_EQ(s.Starts().GetWeekdayOfMonth(6, 2, 2027, 5), Tag(26, 2, 2027)); // February only four
    EXPECT_EQ(s.Starts().GetWeekdayOfMonth(8, 12, 2026, 1), Tag(6));          // 8 acts as Sunday
    // Month and year 0 take the current month from the test clock, and 9 counts like 5.
    EXPECT_EQ(s.Starts().GetWeekdayOfMonth(2, 0, 0, 9), Tag(28));             // this month, last Monday
    EXPECT_EQ(Startplanung::GetMaxDayFromMonth(Tag(10, 2, 2028)), 29);
    EXPECT_EQ(Startplanung::GetMaxDayFromMonth(Tag(10, 4, 2027)), 30);
}
