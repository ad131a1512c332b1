#include "ui/calculation_request.h"

namespace tarvelo::ui {

namespace {

// The full-width punctuation people type with a Chinese input method on, in UTF-8, and what it
// stands for. A UTF-8 lead byte never occurs inside another character, so matching these three
// bytes where they begin can only ever find the whole character, never the tail of another one.
struct FullWidthMark {
  char bytes[3];
  char ascii;
};
constexpr FullWidthMark kFullWidthMarks[] = {
    {{'\xEF', '\xBC', '\x88'}, '('},  // U+FF08 "（"
    {{'\xEF', '\xBC', '\x89'}, ')'},  // U+FF09 "）"
    {{'\xEF', '\xBC', '\x8C'}, ','},  // U+FF0C "，"
};

}  // namespace

void CleanExpressionTextInPlace(std::string& text) {
  // Every step only takes bytes out, so what is written never overtakes what is still to be read.
  std::size_t out = 0;
  std::size_t i = 0;
  const std::size_t size = text.size();
  while (i < size) {
    const char c = text[i];
    // Line breaks count as blanks, and blanks only separate words for the reader.
    if (c == ' ' || c == '\r' || c == '\n') {
      ++i;
      continue;
    }
    if (c == '\xEF' && size - i >= 3) {
      bool replaced = false;
      for (const FullWidthMark& mark : kFullWidthMarks) {
        if (text[i + 1] == mark.bytes[1] && text[i + 2] == mark.bytes[2]) {
          text[out++] = mark.ascii;
          i += 3;
          replaced = true;
          break;
        }
      }
      if (replaced) continue;
    }
    text[out++] = c;
    ++i;
  }
  text.resize(out);
}

std::string CleanExpressionText(std::string_view text) {
  std::string cleaned(text);
  CleanExpressionTextInPlace(cleaned);
  return cleaned;
}

const std::array<std::string_view, 10>& DecimalsItems() {
  static constexpr std::array<std::string_view, 10> kItems{
      "无小数", "1位小数", "2位小数", "3位小数", "4位小数", "5位小数", "6位小数", "7位小数", "8位小数", "准确值",
  };
  return kItems;
}

int DecimalsDigit(int decimalsIndex) {
  // Item k (0..8) keeps k decimals: a multiple of 10^-k. Nothing selected and the last item,
  // "准确值", show the value as it came out.
  if (decimalsIndex >= 0 && decimalsIndex <= 8) return -decimalsIndex;
  return 100;
}

namespace {

// expression, then "@@" and the clause when there is one, then the separator, then text: written
// into a string of exactly that length, since the expression may be huge.
std::string HistoryLine(std::string_view expression, const std::optional<std::string_view>& clause,
                        std::string_view separator, std::string_view text) {
  std::string line;
  line.reserve(expression.size() + (clause ? 2 + clause->size() : 0) + separator.size() + text.size());
  line.append(expression);
  if (clause) line.append("@@").append(*clause);
  line.append(separator).append(text);
  return line;
}

}  // namespace

std::string SuccessHistoryLine(std::string_view expression, const std::optional<std::string_view>& clause,
                               std::string_view resultText) {
  return HistoryLine(expression, clause, clause ? "  =  " : " = ", resultText);
}

std::string FailureHistoryLine(std::string_view expression, const std::optional<std::string_view>& clause,
                               std::string_view errorText) {
  // Only the form without a clause has the colon and the blank after "出错".
  return HistoryLine(expression, clause, clause ? "  =  出错" : " = 出错: ", errorText);
}

}  // namespace tarvelo::ui
