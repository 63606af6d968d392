// Oracle's date functions and TO_CHAR masks as real SQL; the session's SYSDATE is
// 2024-03-15 10:30:00 (a Friday) and its NLS settings are Brazilian.
#include <gtest/gtest.h>

#include <span>

#include "FunctionTestSupport.h"

namespace erpdb::functions::testing {
namespace {

void expectCases(std::span<const Case> cases) {
    // One database serves the whole table, so a row that ends in an error must leave it usable for
    // the rows after it.
    FunctionDb db;
    for (const Case& c : cases)
        EXPECT_EQ(db.eval(c.expression), c.expected) << c.id << ": " << c.expression;
}

TEST(DateFunctions, ToCharOfDates) {
    // Without fm, names are blank-padded to the longest name in the language: MARÇO fills the 9
    // places of Fevereiro, and Sexta-feira the 13 of Segunda-feira. The mask's letter case sets
    // the output's, so DY gives SEX and dy gives sex. Day numbers start at Sunday, which makes
    // Friday 6, and DDD is 31 + 29 + 15 = 075 in this leap year. Adding 0.25 means a quarter of a
    // day, moving 10:30 to 16:30. A language given as third argument applies to that call alone.
    const Case cases[] = {
        // clang-format off
      {"to_char-1", "TO_CHAR(ora_sysdate(), 'DD/MM/YYYY HH24:MI:SS')", "T:15/03/2024 10:30:00"},
      {"to_char-2", "TO_CHAR(ora_sysdate(), 'fmDD \"de\" Month \"de\" YYYY')", "T:15 de Março de 2024"},
      {"to_char-3", "TO_CHAR(ora_sysdate(), 'MONTH')", "T:MARÇO    "},
      {"to_char-4", "TO_CHAR(ora_sysdate(), 'Day')", "T:Sexta-feira  "},
      {"to_char-5", "TO_CHAR(ora_sysdate(), 'DY MON YY')", "T:SEX MAR 24"},
      {"to_char-6", "TO_CHAR(ora_sysdate(), 'HH:MI AM')", "T:10:30 AM"},
      {"to_char-7", "TO_CHAR(ora_sysdate(), 'D DDD Q WW IW J')", "T:6 075 1 11 11 2460385"},
      {"to_char-8", "TO_CHAR(ora_sysdate() + 0.25, 'DD/MM/YYYY HH24:mi:ss')", "T:15/03/2024 16:30:00"},
      {"to_char-9", "TO_CHAR(ora_sysdate() + 0.25, 'HH12 PM')", "T:04 PM"},
      {"to_char-10", "TO_CHAR(ora_sysdate(), 'fmDD/MM/YYYY')", "T:15/3/2024"},
      {"to_char-11", "TO_CHAR(ora_sysdate(), 'XYZ')", "E:ORA-01821: date format not recognized"},
      {"to_char-12", "TO_CHAR(ora_sysdate(), 'fmMonth', 'NLS_DATE_LANGUAGE=AMERICAN')", "T:March"},
      {"to_char-13", "TO_CHAR('15/03/2024', 'YYYY-MM-DD')", "T:2024-03-15"},
      {"to_char-14", "TO_CHAR(ora_sysdate(), 'dy')", "T:sex"},
      {"to_char-15", "TO_CHAR(NULL, 'DD/MM/YYYY')", "NULL"},
      {"to_char-16", "TO_CHAR(ora_sysdate(), 'YYYY\"T\"HH24')", "T:2024T10"},
        // clang-format on
    };
    expectCases(cases);
}

TEST(DateFunctions, ToCharOfNumbers) {
    // Without FM a place is kept for the sign, so 5 under '09' gives a blank and 05. A number too
    // wide fills the field with #: 99.996 under '90D00' first rounds to 100,00, which needs one
    // digit more than the mask has. D and G follow the session's separators, while a literal point
    // stays a point. FM drops trailing zeros under 9 but keeps them under 0, hence 1.5 against
    // 12.00. The double nearest 2.675 lies slightly below it, so 2,68 requires rounding the
    // decimal digits. The 17-digit case exceeds 2^53 and would change if passed through a double.
    const Case cases[] = {
        // clang-format off
      {"to_char-20", "TO_CHAR(5, '09')", "T: 05"},
      {"to_char-21", "TO_CHAR(5, '000')", "T: 005"},
      {"to_char-22", "TO_CHAR(123, '000000')", "T: 000123"},
      {"to_char-23", "TO_CHAR(5, 'FM09')", "T:05"},
      {"to_char-24", "TO_CHAR(1234567.891, 'FM9G999G990D00')", "T:1.234.567,89"},
      {"to_char-25", "TO_CHAR(-1234.5, '9G999D99')", "T:-1.234,50"},
      {"to_char-26", "TO_CHAR(12.5, '9G999D99')", "T:    12,50"},
      {"to_char-27", "TO_CHAR(0.5, '990D99')", "T:   0,50"},
      {"to_char-28", "TO_CHAR(0.5, '999D99')", "T:    ,50"},
      {"to_char-29", "TO_CHAR(1234, '99')", "T:###"},
      {"to_char-30", "TO_CHAR(1.5, 'FM999.99')", "T:1.5"},
      {"to_char-31", "TO_CHAR(12, 'FM999.00')", "T:12.00"},
      {"to_char-32", "TO_CHAR(-5, 'S99')", "T: -5"},
      {"to_char-33", "TO_CHAR(5, 'FMS99')", "T:+5"},
      {"to_char-34", "TO_CHAR(-5, '99MI')", "T: 5-"},
      {"to_char-35", "TO_CHAR(-5, '99PR')", "T: <5>"},
      {"to_char-36", "TO_CHAR(1234.5, 'FML9G999D99')", "T:R$1.234,5"},
      {"to_char-37", "TO_CHAR('3,5', '990D0')", "T:   3,5"},
      {"to_char-38", "TO_CHAR(12345678901234567, 'FM99999999999999999999')", "T:12345678901234567"},
      {"to_char-39", "TO_CHAR(1.5, '9.9EEEE')", "T: 1.5E+00"},
      {"to_char-40", "TO_CHAR(1234.5, 'FM9G999D00', 'NLS_NUMERIC_CHARACTERS=''.,''')", "T:1,234.50"},
      {"to_char-41", "TO_CHAR(0, '999')", "T:   0"},
      {"to_char-42", "TO_CHAR(0, 'FM990D00')", "T:0,00"},
      {"to_char-43", "TO_CHAR(-0.5, 'FM990D00')", "T:-0,50"},
      {"to_char-44", "TO_CHAR(2.675, 'FM0D00')", "T:2,68"},
      {"to_char-45", "TO_CHAR(9.996, 'FM90D00')", "T:10,00"},
      {"to_char-46", "TO_CHAR(99.996, '90D00')", "T:######"},
      {"to_char-47", "TO_CHAR(0.5)", "T:,5"},
      {"to_char-48", "TO_CHAR(-1234.5)", "T:-1234,5"},
      {"to_char-49", "TO_CHAR(100)", "T:100"},
      {"to_char-50", "TO_CHAR(0.1 + 0.2)", "T:,3"},
      {"to_char-51", "TO_CHAR(12, '99V99')", "T: 1200"},
      {"to_char-52", "TO_CHAR(255, 'FMXX')", "T:FF"},
      {"to_char-53", "TO_CHAR(1, 'FM999.99')", "T:1."},
      {"to_char-54", "TO_CHAR(1, '9D9D')", "E:ORA-01481: invalid number format model"},
      {"to_char-55", "TO_CHAR('abc', '999')", "E:ORA-01722: invalid number"},
        // clang-format on
    };
    expectCases(cases);
}

TEST(DateFunctions, ToDateReadsLikeOracle) {
    // Without a mask, text is read as day, month, year, with dots accepted for slashes. Fields the
    // mask omits are filled in: '10/2024' gets day 1, and '15 de 03' gets the session's year 2024.
    // RR picks the century nearest the session's year, so 85 is 1985, whereas YY keeps the current
    // century and gives 2085. A date passed to TO_DATE without a mask loses its time of day. Each
    // kind of bad input has its own error code: day 32 gives ORA-01847, but 31 February gives
    // ORA-01839 because only the month rules it out. Subtracting two dates gives days as a real,
    // here 1.
    const Case cases[] = {
        // clang-format off
      {"to_date-1", "TO_CHAR(TO_DATE('1/2/2024'), 'DD/MM/YYYY')", "T:01/02/2024"},
      {"to_date-2", "TO_DATE('31/02/2024')", "E:ORA-01839: date not valid for month specified"},
      {"to_date-3", "TO_DATE('01/13/2024')", "E:ORA-01843: not a valid month"},
        // clang-format on
        {"to_date-4", "TO_DATE('ab/01/2024')",
         "E:ORA-01858: a non-numeric character was found where a numeric was expected"},
        {"to_date-5", "TO_DATE('01/01/2024 10:00')",
         "E:ORA-01830: date format picture ends before converting entire input string"},
        {"to_date-6", "TO_CHAR(TO_DATE('15-mar-24', 'DD-MON-RR'), 'DD/MM/YYYY')", "T:15/03/2024"},
        {"to_date-7", "TO_CHAR(TO_DATE('20240102', 'YYYYMMDD'), 'DD/MM/YYYY')", "T:02/01/2024"},
        {"to_date-8",
         "TO_CHAR(TO_DATE('02/01/2024 23:59:58', 'DD/MM/YYYY HH24:MI:SS'), 'HH24:MI:SS')",
         "T:23:59:58"},
        // clang-format off
      {"to_date-9", "TO_CHAR(TO_DATE('5 março 2024', 'DD MONTH YYYY'), 'DD/MM/YYYY')", "T:05/03/2024"},
      {"to_date-10", "TO_CHAR(TO_DATE('10/2024', 'MM/YYYY'), 'DD/MM/YYYY')", "T:01/10/2024"},
      {"to_date-11", "TO_DATE('25:00', 'HH24:MI')", "E:ORA-01850: hour must be between 0 and 23"},
      {"to_date-12", "TO_CHAR(TO_DATE(20240102, 'YYYYMMDD'), 'DD/MM/YYYY')", "T:02/01/2024"},
      {"to_date-13", "TO_CHAR(TO_DATE(ora_sysdate()), 'DD/MM/YYYY HH24:MI')", "T:15/03/2024 00:00"},
      {"to_date-14", "TO_CHAR(TO_DATE('01/01/85', 'DD/MM/RR'), 'YYYY')", "T:1985"},
      {"to_date-15", "TO_CHAR(TO_DATE('01/01/85', 'DD/MM/YY'), 'YYYY')", "T:2085"},
      {"to_date-16", "TO_CHAR(TO_DATE('03:15 PM', 'HH:MI AM'), 'HH24:MI')", "T:15:15"},
      {"to_date-17", "TO_CHAR(TO_DATE('15.03.2024'), 'DD/MM/YYYY')", "T:15/03/2024"},
      {"to_date-18", "TO_DATE('15/xyz/2024', 'DD/MON/YYYY')", "E:ORA-01843: not a valid month"},
      {"to_date-19", "TO_DATE('')", "NULL"},
      {"to_date-20", "TO_DATE('32/01/2024')", "E:ORA-01847: day of month must be between 1 and last day of month"},
      {"to_date-21", "TO_DATE('2024-01-01', 'YYYY-MM-DD') - TO_DATE('31/12/2023')", "R:1"},
        // clang-format on
        {"to_date-22", "TO_DATE('01/01/2024 10:61', 'DD/MM/YYYY HH24:MI')",
         "E:ORA-01851: minutes must be between 0 and 59"},
        {"to_date-23", "TO_DATE('x', 'DD \"de\" MM')",
         "E:ORA-01858: a non-numeric character was found where a numeric was expected"},
        {"to_date-24", "TO_CHAR(TO_DATE('15 de 03', 'DD \"de\" MM'), 'DD/MM/YYYY')",
         "T:15/03/2024"},
    };
    expectCases(cases);
}

TEST(DateFunctions, DateArithmeticAndCalendar) {
    // TRUNC to 'DAY' goes back to Sunday, so Friday the 15th becomes the 10th. ROUND by month
    // turns up from day 16, and ROUND by day from noon: 10:30 plus 0.1 day is 12:54, hence the
    // 16th. ADD_MONTHS keeps a month's last day last, taking 30/04 to 31/05, and cuts 31/01 to
    // 29/02. MONTHS_BETWEEN is whole when the days match or both end their month; otherwise the
    // day difference counts in 31sts, 15 / 31 = 0.4839. Ninety days before 15/03/2024 is exactly
    // 16/12/2023, so that row tests the boundary of >=.
    const Case cases[] = {
        // clang-format off
      {"trunc-date-1", "TO_CHAR(TRUNC(ora_sysdate()), 'DD/MM/YYYY HH24:MI')", "T:15/03/2024 00:00"},
      {"trunc-date-2", "TO_CHAR(TRUNC(ora_sysdate(), 'MM'), 'DD/MM/YYYY')", "T:01/03/2024"},
      {"trunc-date-3", "TO_CHAR(TRUNC(ora_sysdate(), 'YYYY'), 'DD/MM/YYYY')", "T:01/01/2024"},
      {"trunc-date-4", "TRUNC(ora_sysdate()) = TRUNC(ora_sysdate() + 0.4)", "I:1"},
      {"trunc-date-5", "TO_CHAR(TRUNC('15/03/2024 '), 'DD/MM/YYYY')", "T:15/03/2024"},
      {"trunc-date-6", "TO_CHAR(TRUNC(ora_sysdate(), 'DAY'), 'DD/MM/YYYY')", "T:10/03/2024"},
      {"trunc-date-7", "TO_CHAR(TRUNC(ora_sysdate(), 'HH24'), 'HH24:MI')", "T:10:00"},
      {"trunc-date-8", "TRUNC(ora_sysdate(), 'XX')", "E:ORA-01821: date format not recognized"},
      {"round-date-1", "TO_CHAR(ROUND(ora_sysdate()), 'DD/MM/YYYY')", "T:15/03/2024"},
      {"round-date-2", "TO_CHAR(ROUND(ora_sysdate() + 0.1, 'DD'), 'DD/MM/YYYY')", "T:16/03/2024"},
      {"round-date-3", "TO_CHAR(ROUND(ora_sysdate(), 'MM'), 'DD/MM/YYYY')", "T:01/03/2024"},
      {"round-date-4", "TO_CHAR(ROUND(ora_sysdate() + 1, 'MM'), 'DD/MM/YYYY')", "T:01/04/2024"},
      {"round-date-5", "TO_CHAR(ROUND(ora_sysdate(), 'YYYY'), 'DD/MM/YYYY')", "T:01/01/2024"},
      {"add_months-1", "TO_CHAR(ADD_MONTHS(TO_DATE('31/01/2024'), 1), 'DD/MM/YYYY')", "T:29/02/2024"},
      {"add_months-2", "TO_CHAR(ADD_MONTHS(TO_DATE('29/02/2024'), 12), 'DD/MM/YYYY')", "T:28/02/2025"},
      {"add_months-3", "TO_CHAR(ADD_MONTHS(TO_DATE('30/04/2024'), 1), 'DD/MM/YYYY')", "T:31/05/2024"},
      {"add_months-4", "TO_CHAR(ADD_MONTHS('15/01/2024', -2), 'DD/MM/YYYY')", "T:15/11/2023"},
      {"add_months-5", "TO_CHAR(ADD_MONTHS(ora_sysdate(), 1), 'DD/MM/YYYY HH24:MI')", "T:15/04/2024 10:30"},
      {"last_day-1", "TO_CHAR(LAST_DAY(ora_sysdate()), 'DD/MM/YYYY HH24:MI')", "T:31/03/2024 10:30"},
      {"last_day-2", "TO_CHAR(LAST_DAY('10/02/2023'), 'DD/MM/YYYY')", "T:28/02/2023"},
      {"months_between-1", "MONTHS_BETWEEN(TO_DATE('15/03/2024'), TO_DATE('15/01/2024'))", "I:2"},
      {"months_between-2", "MONTHS_BETWEEN(TO_DATE('29/02/2024'), TO_DATE('31/01/2024'))", "I:1"},
      {"months_between-3", "ROUND(MONTHS_BETWEEN(TO_DATE('16/02/2024'), TO_DATE('01/02/2024')), 4)", "R:0.4839"},
      {"months_between-4", "MONTHS_BETWEEN(TO_DATE('15/01/2024'), TO_DATE('15/03/2024'))", "I:-2"},
      {"arithmetic-1", "TO_CHAR(TO_DATE('28/02/2024') + 1, 'DD/MM/YYYY')", "T:29/02/2024"},
      {"arithmetic-2", "TRUNC(ora_sysdate()) - 90 >= TO_DATE('16/12/2023')", "I:1"},
        // clang-format on
        {"order-list-1",
         "DECODE(0, 0, TRUNC(ora_sysdate()), TRUNC(ora_sysdate() + 5)) "
         "BETWEEN TRUNC(TO_DATE('15/03/2024')) AND TRUNC(TO_DATE('15/03/2024'))",
         "I:1"},
    };
    expectCases(cases);
}

// The session's NLS settings may change between statements (QUARN.SET_NLS_PARAMETERS); the
// functions read them at each call.
TEST(DateFunctions, FollowTheSessionsNlsSettings) {
    // The settings are written straight into the context of the same database that then evaluates,
    // so values cached when the functions were set up would fail here.
    FunctionDb db;
    db.context().nls.dateFormat = "YYYY-MM-DD";
    // Both separators change together because the Brazilian pair uses the point for groups;
    // changing the decimal alone would give the two the same character.
    db.context().nls.decimalSeparator = '.';
    db.context().nls.groupSeparator = ',';
    db.context().nls.dateLanguage = "AMERICAN";
    // The inner TO_DATE has no mask, so it can read year-first text only through the new
    // dateFormat; the outer mask is explicit and unaffected.
    EXPECT_EQ(db.eval("TO_CHAR(TO_DATE('2024-02-01'), 'DD/MM/YYYY')"), "T:01/02/2024") << "nls-1";
    // The padding is 9 places here too, now set by September.
    EXPECT_EQ(db.eval("TO_CHAR(ora_sysdate(), 'Month')"), "T:March    ") << "nls-2";
    EXPECT_EQ(db.eval("TO_NUMBER('12.5')"), "R:12.5") << "nls-3";
    EXPECT_EQ(db.eval("TO_CHAR(1234.5, 'FM9G999D00')"), "T:1,234.50") << "nls-4";
    // TO_CHAR without a mask also takes the session's decimal separator and still omits the
    // leading zero.
    EXPECT_EQ(db.eval("TO_CHAR(0.5)"), "T:.5") << "nls-5";
}

}  // namespace
}  // namespace erpdb::functions::testing
