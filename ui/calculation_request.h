#pragma once
// The pieces of a calculation request that need no window: cleaning the typed text, the decimals
// choice, and the four forms of a history line.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tarvelo::ui {

// CR and LF become blanks, the full-width "（", "）", "，" become "(", ")", ",", and every blank
// (" " only) is removed. Works on whole UTF-8 characters; every other byte, tabs and invalid UTF-8
// included, passes through unchanged. Linear in the length of the text.
std::string CleanExpressionText(std::string_view text);
// The same, in place: cleaning only ever takes bytes out, so the text changed exactly when it got
// shorter, and a huge text needs no second copy.
void CleanExpressionTextInPlace(std::string& text);

// The ten items of the decimals list, index 0 to 9.
const std::array<std::string_view, 10>& DecimalsItems();

// The rounding digit of a decimals choice (-1 for nothing selected, else 0..9), for RoundToDigits:
// 0 for a whole number, -k for k decimals, 100 for unrounded (nothing selected, "准确值", and any
// index outside 0..9).
int DecimalsDigit(int decimalsIndex);

// The history line of a request, of exactly its length. clause is the text after the first "@@"
// when the text held one (possibly empty). Success: "e = r" or "e@@c  =  r"; failure: "e = 出错: m" or "e@@c  =  出错m".
std::string SuccessHistoryLine(std::string_view expression, const std::optional<std::string_view>& clause,
                               std::string_view resultText);
std::string FailureHistoryLine(std::string_view expression, const std::optional<std::string_view>& clause,
                               std::string_view errorText);

// The two warnings of a request, with their captions.
inline constexpr std::string_view kEmptyInputText = "输入为空，请输入表达式！";
inline constexpr std::string_view kEmptyInputCaption = "提示";
inline constexpr std::string_view kFailedText = "表达式输入错误或者超出计算范围！！";
inline constexpr std::string_view kFailedCaption = "出错";

}  // namespace tarvelo::ui
