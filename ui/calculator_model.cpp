/*
 * Binds the model to the engine and to the view it reports to, and keeps the decimals index
 * exactly as given. The other members change no state: LineCount gives 0, Line gives the
 * expression text, and Calculate reports Empty.
 */
#include "ui/calculator_model.h"

#include "engine/engine.h"

namespace tarvelo::ui {

// Not built yet.
CalculatorModel::CalculatorModel(Engine& engine, CalculatorView& view) : engine_(engine), view_(view) {}
void CalculatorModel::SetDecimalsIndex(int index) { decimals_ = index; }
std::size_t CalculatorModel::LineCount() const { return 0; }
const std::string& CalculatorModel::Line(std::size_t) const { return expression_; }
RequestOutcome CalculatorModel::Calculate() { return RequestOutcome::Empty; }
void CalculatorModel::ToggleHelp() {}
void CalculatorModel::Clear() {}
void CalculatorModel::Recall(int) {}
void CalculatorModel::ReplaceExpression(std::string) {}
void CalculatorModel::ReplaceResult(std::string) {}
void CalculatorModel::ShowHistory() {}
void CalculatorModel::AppendHistoryLine(std::string) {}

}  // namespace tarvelo::ui
