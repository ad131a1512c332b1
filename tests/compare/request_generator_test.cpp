/*
 * Checks the generator against the engine's function table and its own promises. The recipes must
 * match the table entry for entry as "name(arity)". A seed must repeat its sequence, while a
 * neighbouring seed gives mostly other requests. No request may hold a line break, carriage return
 * or NUL. Within 5000 requests from seed 1, every function and each listed construct must appear.
 */
#include "tests/compare/request_generator.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/function_table.h"

namespace tarvelo::compare {
namespace {

TEST(RequestGenerator, KnowsEveryFunctionOfTheTableWithItsCount) {
  std::set<std::string> table(FunctionTable().begin(), FunctionTable().end());
  std::set<std::string> recipes;
  for (const FunctionRecipe& recipe : FunctionRecipes()) {
    recipes.insert(std::string(recipe.name) + "(" + std::to_string(recipe.arity) + ")");
  }
  EXPECT_EQ(recipes, table);
}

TEST(RequestGenerator, SameSeedSameRequestsOtherSeedOthers) {
  RequestGenerator a(7), b(7), c(8);
  int differences = 0;
  for (int i = 0; i < 2000; ++i) {
    const std::string request = a.Next();
    ASSERT_EQ(request, b.Next()) << "request " << i;
    differences += request != c.Next();
  }
  // More than 1500 of the 2000 requests from seeds 7 and 8 must differ.
  EXPECT_GT(differences, 1500);
}

// The comparison feeds the requests as lines: none may hold a line break or a NUL.
TEST(RequestGenerator, EveryRequestIsOneLine) {
  RequestGenerator generator(1);
  for (int i = 0; i < 20000; ++i) {
    const std::string request = generator.Next();
    // The explicit length 3 keeps the NUL in the set; built from the plain literal, the string
    // would end before it.
    ASSERT_EQ(request.find_first_of(std::string("\n\r\0", 3)), std::string::npos) << request;
  }
}

TEST(RequestGenerator, CallsEveryFunctionAndUsesEveryConstruct) {
  RequestGenerator generator(1);
  std::set<std::string> missing;
  for (const std::string& entry : FunctionTable()) missing.insert(entry.substr(0, entry.find('(')) + "(");
  for (const char* construct : {"+", "-", "*", "/", "^", "%", "!", "@@", "pi", "E", "(("}) missing.insert(construct);
  for (int i = 0; i < 5000 && !missing.empty(); ++i) {
    const std::string request = generator.Next();
    std::erase_if(missing, [&](const std::string& m) { return request.find(m) != std::string::npos; });
  }
  // The message is streamed only on failure, when the set is non-empty, so dereferencing begin()
  // is then valid.
  EXPECT_TRUE(missing.empty()) << "never generated: " << *missing.begin();
}

}  // namespace
}  // namespace tarvelo::compare
