#include "engine/functions.h"

#include <cstdint>
#include <string>

#include "engine/arithmetic.h"
#include "engine/decimal_constants.h"
#include "engine/elementary.h"
#include "engine/finance.h"
#include "engine/function_table.h"
#include "engine/list_functions.h"
#include "engine/number_text.h"

namespace tarvelo {

namespace {

bool IsIntegral(Extended v) { return FractionPart(v) == 0; }

// Reads the second argument into y, or reports the branch's missing-argument message.
bool ReadSecond(std::string_view argumentText, std::string_view missingMessage, ErrorState& errors,
                Extended& y) {
  const std::string field = GetArgument(argumentText, 2);
  if (field.empty()) {
    ReportError(errors, missingMessage);
    return false;
  }
  y = ParseNumber(field);
  return true;
}

using ListRoutine = bool (*)(std::string_view, double&, ErrorState&);

struct ListBranch {
  std::string_view name;
  ListRoutine routine;
};

// The routines that read the whole argument text, in the order their names are compared.
constexpr ListBranch kListBranches[] = {
    {"max", Maximum},
    {"min", Minimum},
    {"sum", Sum},
    {"avg", Average},
    {"stddev", StandardDeviation},
    {"costh", TriangleCosine},
    {"sn", ArithmeticSeriesSum},
    {"sqn", GeometricSeriesSum},
    {"s_tria", TriangleArea},
    {"pdisplanes", PlaneDistance},
    {"pdisspace", SpaceDistance},
    {"p_line", PointLineDistance},
    {"p_planes", PointPlaneDistance},
    {"morrep", MortgageRepayment},
};

ListRoutine FindListRoutine(std::string_view name) {
  for (const ListBranch& branch : kListBranches) {
    if (name == branch.name) return branch.routine;
  }
  return nullptr;
}

}  // namespace

void ApplyFunction(std::string_view name, Extended x, std::string_view argumentText, double& result,
                   ErrorState& errors) {
  // Only ASCII letters change case: "logN" reads "logn", every other table name stays as it is.
  std::string lower(name);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  const std::string_view f = lower;
  Extended y = 0;

  if (f == "abs") {
    result = StoreAsDouble(x.Abs());
  } else if (f == "sin") {
    result = StoreAsDouble(Sine(x));
  } else if (f == "cos") {
    result = StoreAsDouble(Cosine(x));
  } else if (f == "tan") {
    result = StoreAsDouble(Tangent(x));
  } else if (f == "arctan") {
    result = StoreAsDouble(ArcTangent(x));
  } else if (f == "degrad") {
    result = StoreAsDouble(Divide(Multiply(x, kPi15), 180));
  } else if (f == "raddeg") {
    result = StoreAsDouble(Divide(Multiply(x, 180), kPi15));
  } else if (f == "int") {
    result = StoreAsDouble(IntegerPart(x));
  } else if (f == "trunc") {
    result = StoreAsDouble(TruncateToInteger(x));
  } else if (f == "round") {
    result = StoreAsDouble(RoundToInteger(x));
  } else if (f == "frac") {
    result = StoreAsDouble(FractionPart(x));
  } else if (f == "exp") {
    result = StoreAsDouble(Exponential(x));
  } else if (f == "intax") {
    result = IncomeTax(StoreAsDouble(x));
  } else if (f == "power") {
    if (!ReadSecond(argumentText, "函数参数有误!", errors, y)) return;
    result = StoreAsDouble(RaiseToPower(x, y));
  } else if (f == "sqrt") {
    if (x < 0) return ReportError(errors, "根号内必须为正数!");
    result = StoreAsDouble(SquareRoot(x));
  } else if (f == "arcsin") {
    if (x < -1 || x > 1) return ReportError(errors, "反正弦函数值必须在-1到1之间!");
    result = StoreAsDouble(ArcSine(x));
  } else if (f == "arccos") {
    if (x > 1 || x < -1) return ReportError(errors, "反余弦函数值必须在-1到1之间!");
    result = StoreAsDouble(ArcCosine(x));
  } else if (f == "log2") {
    if (x <= 0) return ReportError(errors, "对数函数值必须大于0!");
    result = StoreAsDouble(Log2(x));
  } else if (f == "log10") {
    if (x <= 0) return ReportError(errors, "对数函数值必须大于0!");
    result = StoreAsDouble(Log10(x));
  } else if (f == "ln") {
    if (x <= 0) return ReportError(errors, "对数函数值必须大于0!");
    result = StoreAsDouble(NaturalLog(x));
  } else if (f == "logn") {
    // logN(a, N): the logarithm of N to base a.
    if (!ReadSecond(argumentText, "对数函数值有误!", errors, y)) return;
    if (x <= 0 || y <= 0 || x == 1) {
      return ReportError(errors, "对数函数值与底数必须大于0，且底数不能等于1!");
    }
    result = StoreAsDouble(LogN(x, y));
  } else if (f == "roundto") {
    // roundto(x, n): x rounded to a multiple of 10^n; |n| < 15 keeps the position meaningful.
    if (!ReadSecond(argumentText, "数据约位数有误!", errors, y)) return;
    if (!IsIntegral(y) || y >= 15 || y <= -15) return ReportError(errors, "数据约位数有误!");
    result = RoundToDigits(StoreAsDouble(x), static_cast<int>(y.ToInt64()));
  } else if (f == "mod") {
    // mod(M, N): the remainder of whole numbers, with the sign of M.
    if (!ReadSecond(argumentText, "输入数据有误!", errors, y)) return;
    if (!IsIntegral(y) || !IsIntegral(x) || y <= 0) return ReportError(errors, "求余必须为正整数!");
    const std::int64_t m = TruncateToInteger(x);
    const std::int64_t n = TruncateToInteger(y);  // at least 1 here
    result = StoreAsDouble(m % n);
  } else if (f == "arcintax") {
    if (x <= 0) return ReportError(errors, "未交个人所得税时无法反算工资！");
    result = IncomeBeforeTax(StoreAsDouble(x));
  } else if (const ListRoutine routine = FindListRoutine(f)) {
    routine(argumentText, result, errors);  // its boolean plays no part: the error flag decides
  } else if (f == "s_circ") {
    if (x <= 0) return ReportError(errors, "圆半径必须为正数！");
    result = StoreAsDouble(Multiply(RaiseToPower(x, 2), kPi));
  } else if (f == "s_ellip") {
    if (!ReadSecond(argumentText, "椭圆参数有误！", errors, y)) return;
    if (x <= 0 || y <= 0) return ReportError(errors, "椭圆长短半轴值必须为正数！");
    result = StoreAsDouble(Multiply(Multiply(kPi, x), y));
  } else if (f == "s_rect") {
    if (!ReadSecond(argumentText, "矩形长宽有误！", errors, y)) return;
    if (x <= 0 || y <= 0) return ReportError(errors, "矩形长宽必须为正数！");
    result = StoreAsDouble(Multiply(x, y));
  } else if (f == "s_poly") {
    // s_poly(a, n): the regular n-gon of side a.
    if (!ReadSecond(argumentText, "正多边形参数有误！", errors, y)) return;
    if (x <= 0 || y < 3 || !IsIntegral(y)) return ReportError(errors, "正多边形参数有误！");
    const Extended cotangent = Divide(1, Tangent(Divide(kPi, y)));
    result = StoreAsDouble(Multiply(cotangent, Multiply(RaiseToPower(x, 2), Divide(y, 4))));
  }
}

}  // namespace tarvelo
