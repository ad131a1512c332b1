/*
 * Tests the list-argument readers and the functions that take comma lists. ParseArguments fills a
 * vector up to a given last index, and CountArguments counts fields. The list functions are run
 * through the Call helper for values and messages, and through direct Sum, Maximum and Minimum
 * calls on a list of 250,001 fields. Reading stops at the first empty field, so later slots keep
 * their zeros, which the expected values reflect.
 */
#include "engine/list_functions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/arguments.h"
#include "engine/error_state.h"
#include "engine/faults.h"
#include "tests/engine/function_call.h"

namespace tarvelo {
namespace {

using function_calls::Call;
using function_calls::CallCase;
using function_calls::FaultCase;

// With last index 2, three fields go into values[0..2]. An empty field ends reading with true. A
// bad number ends it with false, and "1,x,3" leaves {1, 0, 0}. A leading empty field leaves
// everything at 0.
TEST(ParseArguments, FillsUntilAnEmptyFieldOrABadNumber) {
  struct Case {
    const char* text;
    bool ok;
    std::vector<double> values;
  };
  const Case cases[] = {
      {"1,2,3", true, {1, 2, 3}},  {"1,,3", true, {1, 0, 0}},
      {"1,x,3", false, {1, 0, 0}}, {" 4 , 5 ,6", true, {4, 5, 6}},
      {"1,2", true, {1, 2, 0}},    {"1,2,3,4", true, {1, 2, 3}},  // fields past the last index are not read
      {",2,3", true, {0, 0, 0}},   {"0.1,-1.5E-7,1E300", true, {0.1, -1.5E-7, 1E300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The values are reset for each case, so slots left unread show as 0.
    std::vector<double> values(3, 0.0);
    EXPECT_EQ(ParseArguments(c.text, values, 2), c.ok);
    EXPECT_EQ(values, c.values);
  }
}

TEST(ParseArguments, ValuesAreRoundedToDoubles) {
  std::vector<double> values(2, 0.0);
  ASSERT_TRUE(ParseArguments("0.1,1E-400", values, 1));
  EXPECT_EQ(values[0], 0.1);  // the double nearest, not the extended 0.1 narrowed twice
  // 1E-400 underflows to 0, and the parse still succeeds.
  EXPECT_EQ(values[1], 0.0);
  // A number the double cannot hold is a fault of storing it, not a failed conversion.
  EXPECT_THROW(ParseArguments("1,1E400", values, 1), OverflowFault);
}

TEST(CountArguments, CountsEveryComma) {
  // The count is commas plus one, so "" counts as 1 and ",," as 3.
  EXPECT_EQ(CountArguments("5"), 1);
  EXPECT_EQ(CountArguments(""), 1);
  EXPECT_EQ(CountArguments("1,,3"), 3);
  EXPECT_EQ(CountArguments(",,"), 3);
}

TEST(ListFunctions, ValuesAndMessages) {
  // The stddev divides by n - 1. For 2,4,4,4,5,5,7,9 the mean is 5 and the squared deviations sum
  // to 32, so sqrt(32 / 7) = 2.1380899352994. costh gives the cosine opposite the third side: (9 +
  // 16 - 25) / 24 = 0 for 3,4,5. p_line "0,0,3,4,10" is |10| / 5 = 2, and p_planes "0,0,0,1,2,2,9"
  // is |9| / 3 = 3. For sqn, "1,2,10" gives 2^10 - 1 = 1023, and a ratio of 1 is reported. For sn,
  // "5,-2,3" gives 5 + 3 + 1 = 9.
  const CallCase cases[] = {
      {"max", "3,1,2", "3", {}},
      {"max", "-5", "-5", {}},
      {"max", "-5,,-7", "0", {}},  // the empty field and all after it read as 0
      {"min", "3,1,2", "1", {}},
      {"min", "4,-1E300,2", "-1E300", {}},
      {"sum", "1,2,3", "6", {}},
      {"sum", "0.1,0.2", "0.3", {}},
      {"sum", "1E16,1,1", "1E16", {}},  // each partial sum rounded to a double loses the 1
      {"avg", "1,2,3,4", "2.5", {}},
      {"stddev", "2,4,4,4,5,5,7,9", "2.1380899352994", {}},
      {"stddev", "1,1,1", "0", {}},
      {"costh", "3,4,5", "0", {}},
      {"costh", "1,1,1", "0.5", {}},
      {"costh", "1,2,3", nullptr, Message::kNotATriangle},
      {"costh", "0,1,1", nullptr, Message::kNotATriangle},
      {"costh", "1,1,0.000000001", nullptr, Message::kFlatTriangle},
      {"costh", "3,4", nullptr, Message::kNotATriangle},
      {"s_tria", "3,4,5", "6", {}},
      {"s_tria", "1,1,2", nullptr, Message::kNotATriangle},
      {"s_tria", "2,-1,2", nullptr, Message::kNotATriangle},
      {"pdisplanes", "0,0,3,4", "5", {}},
      {"pdisplanes", "0,0,3", nullptr, Message::kBadPlanePoints},
      {"pdisspace", "0,0,0,1,2,2", "3", {}},
      {"pdisspace", "0,0,0,1,2", nullptr, Message::kBadSpacePoints},
      {"p_line", "0,0,3,4,10", "2", {}},
      {"p_line", "1,1,3,4,-10", "0.6", {}},
      {"p_line", "0,0,3,4", nullptr, Message::kBadDistance},
      {"p_planes", "0,0,0,1,2,2,9", "3", {}},
      {"p_planes", "1,1,1,0,0,1,0", "1", {}},
      {"p_planes", "1,1,1,0,0,1", nullptr, Message::kBadDistance},
      {"sqn", "1,2,10", "1023", {}},
      {"sqn", "2,0.5,3", "3.5", {}},
      {"sqn", "1,-1,3", "1", {}},
      {"sqn", "1,1,5", nullptr, Message::kBadGeometricSeries},
      {"sqn", "1,2,0", nullptr, Message::kBadGeometricSeries},
      {"sqn", "1,2,2.5", nullptr, Message::kBadGeometricSeries},
      {"sqn", "1,2", nullptr, Message::kBadGeometricSeries},
      {"sn", "1,1,100", "5050", {}},
      {"sn", "5,-2,3", "9", {}},
      {"sn", "1,1,0", nullptr, Message::kBadArithmeticSeries},
      {"sn", "1,1,2.5", nullptr, Message::kBadArithmeticSeries},
      {"sn", "1,1", nullptr, Message::kBadArithmeticSeries},
  };
  for (const CallCase& c : cases) function_calls::ExpectCall(c);
}

TEST(ListFunctions, ArithmeticFaultsPropagate) {
  const FaultCase cases[] = {
      {"stddev", "5"},        {"p_line", "0,0,0,0,1"}, {"p_planes", "1,1,1,0,0,0,2"},
      {"sum", "1E308,1E308"}, {"sqn", "1,10,400"},     {"max", "1,1E400"},
  };
  for (const FaultCase& c : cases) function_calls::ExpectFault(c);
}

TEST(ListFunctions, ReadLongArgumentLists) {
  constexpr int kCount = 250000;
  std::string text;
  for (int i = 1; i <= kCount; ++i) text += std::to_string(i % 7) + ",";
  text += "-1";
  std::string errorText;
  ErrorState errors(errorText);
  double result = 0;
  // Sum gets the text directly, without the first-argument parse that Call does.
  Sum(text, result, errors);
  // (0+1+...+6) for every full run of seven, then the tail 1..(kCount % 7), then -1.
  const long long sevens = kCount / 7, tail = kCount % 7;
  // 250000 = 7 * 35714 + 2, so the expected sum is 35714 * 21 + 3 - 1 = 749996.
  EXPECT_EQ(result, static_cast<double>(sevens * 21 + tail * (tail + 1) / 2 - 1));
  // Each call overwrites result, and all three share one ErrorState, so a report from any of them
  // would fail the check below.
  Maximum(text, result, errors);
  EXPECT_EQ(result, 6);
  Minimum(text, result, errors);
  EXPECT_EQ(result, -1);
  EXPECT_FALSE(errors.Flag());
}

}  // namespace
}  // namespace tarvelo
