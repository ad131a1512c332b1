#pragma once
// The hostile input shapes of the huge-input benchmark and of the memory test, each built to about
// the given number of bytes. A request text may hold "@@".

#include <cstddef>
#include <string>

namespace tarvelo::bench {

// «1+1+...+1»
std::string Sum(std::size_t bytes);
// «((...(1)...))»
std::string NestedParentheses(std::size_t bytes);
// «sin(1)+sin(1)+...+0»
std::string CallsInARow(std::size_t bytes);
// «abs(abs(...abs(-1)...))»
std::string NestedCalls(std::size_t bytes);
// «123456789123...»: beyond about 4932 digits the number leaves the extended range and the
// evaluation fails without a message.
std::string LongNumber(std::size_t bytes);
// «s0+s1+...@@s0=1,s1=1,...»: as many definitions as uses.
std::string Definitions(std::size_t bytes);
// Two shapes where the engine's texts could outgrow the input: «---...-1» puts a unary minus per
// byte on the operator stack, and «e+e+...+e» is eight times longer once each "e" is replaced by its
// number text.
std::string Signs(std::size_t bytes);
std::string Constants(std::size_t bytes);
// Any bytes at all, the same ones every run.
std::string RandomBytes(std::size_t bytes);

struct Shape {
  const char* name;
  std::string (*make)(std::size_t bytes);
};
inline constexpr Shape kHostileShapes[] = {
    {"Sum", Sum},
    {"NestedParentheses", NestedParentheses},
    {"CallsInARow", CallsInARow},
    {"NestedCalls", NestedCalls},
    {"LongNumber", LongNumber},
    {"Definitions", Definitions},
    {"RandomBytes", RandomBytes},
    {"Signs", Signs},
    {"Constants", Constants},
};

}  // namespace tarvelo::bench
