// tovrel: evaluates expressions with the Mirvane library and prints their values.
//
//   tovrel [--infix] [--postfix] [--] [EXPRESSION...]
//
// Each expression gives one line with its value; with no expression, one is read
// from each line of standard input. --infix and --postfix print the token texts
// before the value.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "mirvane.h"

namespace {

struct Options {
  bool printInfix = false;
  bool printPostfix = false;
  std::vector<const char*> expressions;
};

void PrintUsage(std::FILE* stream) {
  std::fputs(
      "usage: tovrel [--infix] [--postfix] [--] [EXPRESSION...]\n"
      "Prints the value of each expression, one a line; with no expression,\n"
      "evaluates each line of standard input.\n",
      stream);
}

// Returns false when the command line asks for the usage text.
bool ParseOptions(int argc, char** argv, Options& options) {
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    if (!optionsEnded && std::strcmp(argument, "--infix") == 0) {
      options.printInfix = true;
    } else if (!optionsEnded && std::strcmp(argument, "--postfix") == 0) {
      options.printPostfix = true;
    } else if (!optionsEnded && std::strcmp(argument, "--") == 0) {
      optionsEnded = true;
    } else if (!optionsEnded && std::strcmp(argument, "--help") == 0) {
      return false;
    } else {
      options.expressions.push_back(argument);
    }
  }
  return true;
}

// The shortest text that reads back to the same double; a NaN is «nan»
// whatever its sign bit, which the arithmetic does not settle.
std::string ShortestText(double value) {
  if (std::isnan(value)) return "nan";
  char text[64];
  const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
  return std::string(text, written.ptr);
}

IExpressionEvaluator* CreateEvaluator() {
  IClassFactory* factory = nullptr;
  if (FAILED(DllGetClassObject(CLSID_ExpressionTovrel, IID_IClassFactory,
                               reinterpret_cast<void**>(&factory)))) {
    return nullptr;
  }
  IExpressionEvaluator* evaluator = nullptr;
  const HRESULT created = factory->CreateInstance(nullptr, IID_IExpressionEvaluator,
                                                  reinterpret_cast<void**>(&evaluator));
  factory->Release();
  return SUCCEEDED(created) ? evaluator : nullptr;
}

void PrintEvaluation(IExpressionEvaluator& evaluator, const Options& options, const char* text) {
  evaluator.SetExpression(text);
  if (options.printInfix) std::cout << "infix: " << evaluator.GetInfixText() << '\n';
  if (options.printPostfix) std::cout << "postfix: " << evaluator.GetPostfixText() << '\n';
  std::cout << ShortestText(evaluator.Evaluate()) << '\n';
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    PrintUsage(stdout);
    return 0;
  }
  IExpressionEvaluator* evaluator = CreateEvaluator();
  if (evaluator == nullptr) {
    std::fputs("tovrel: the evaluator could not be created\n", stderr);
    return 1;
  }
  if (options.expressions.empty()) {
    std::string line;
    while (std::getline(std::cin, line)) PrintEvaluation(*evaluator, options, line.c_str());
  } else {
    for (const char* text : options.expressions) PrintEvaluation(*evaluator, options, text);
  }
  evaluator->Release();
  std::cout.flush();
  return std::cout ? 0 : 1;
}
