// SPDX-License-Identifier: MIT
// tovrel: evaluates arithmetic expressions with the Mirvane library and prints
// their values, one a line. The options, the exit statuses and the handling of
// input are described in --help and in tovrel.1.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#endif

#include "mirvane.h"

namespace {

// Of several outcomes in one run, the highest status is the exit status.
enum ExitStatus : int {
  kEveryValueANumber = 0,
  kSomeValueNaNOrTextFlawed = 1,
  kUsageOrInputError = 2,
  kMemoryOrOutputError = 3,
};

const char kUsage[] =
    "usage: tovrel [--infix] [--postfix] [--check] [--keep-lines] [-f FILE]... [--]\n"
    "              [EXPRESSION]...\n";

const char kHelp[] =
    "Prints the value of each expression, one a line, in the shortest form that\n"
    "reads back to the same double. Expressions come from the arguments and from\n"
    "the lines of each FILE, in the order given; with neither, from the lines of\n"
    "standard input.\n"
    "\n"
    "  --infix       print the tokens of each expression before its value\n"
    "  --postfix     print the tokens in postfix order before the value\n"
    "  --check       warn on standard error where an expression leaves plain\n"
    "                arithmetic, and what the evaluator makes of it there\n"
    "  --keep-lines  for an expression that gives no value, print an empty line\n"
    "                in place of each line it would print, so that every\n"
    "                expression prints the same number of lines\n"
    "  -f FILE       evaluate each line of FILE; - is standard input\n"
    "  --            take every later argument as an expression\n"
    "  -h, --help    print this help and exit\n"
    "  --version     print the version of the library, and the one tovrel was\n"
    "                built against where it differs, and exit\n"
    "\n"
    "An argument that starts with - and a letter, or with --, is an option; any\n"
    "other, such as -4*2, is an expression.\n"
    "\n"
    "Exit status: 0 if every value is a number, 1 if some value is NaN, some line\n"
    "holds a NUL byte or, with --check, some expression had a warning, 2 on a\n"
    "usage error or an input that cannot be read, 3 if memory ran out, the output\n"
    "could not be written or the evaluator could not be created.\n";

struct Input {
  bool isFile;
  const char* text;  // an expression, or the name of a file
};

struct Options {
  bool printInfix = false;
  bool printPostfix = false;
  bool check = false;
  bool keepLines = false;
  std::vector<Input> inputs;
};

enum class Request { kEvaluate, kHelp, kVersion, kUsageError };

Request UsageError(const char* message, std::string_view argument) {
  std::fprintf(stderr, "tovrel: %s '%.*s'\n%s", message, static_cast<int>(argument.size()),
               argument.data(), kUsage);
  return Request::kUsageError;
}

bool IsOption(const char* argument) {
  const unsigned char second = static_cast<unsigned char>(argument[1]);
  return argument[0] == '-' && (second == '-' || (std::isalpha(second) != 0));
}

Request ParseArguments(int argc, char** argv, Options& options) {
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (optionsEnded || !IsOption(argv[i])) {
      options.inputs.push_back({false, argv[i]});
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "-h" || argument == "--help") {
      return Request::kHelp;
    } else if (argument == "--version") {
      return Request::kVersion;
    } else if (argument == "--infix") {
      options.printInfix = true;
    } else if (argument == "--postfix") {
      options.printPostfix = true;
    } else if (argument == "--check") {
      options.check = true;
    } else if (argument == "--keep-lines") {
      options.keepLines = true;
    } else if (argument == "-f") {
      if (++i == argc) return UsageError("a file name must follow", argument);
      options.inputs.push_back({true, argv[i]});
    } else if (argument.substr(0, 2) == "-f") {
      options.inputs.push_back({true, argv[i] + 2});
    } else {
      return UsageError("unknown option", argument);
    }
  }
  if (options.inputs.empty()) options.inputs.push_back({true, "-"});
  return Request::kEvaluate;
}

// The check's two functions; null where the library is older than 1.1.0.
struct Check {
  decltype(&MirvaneCheckExpression) findings;
  decltype(&MirvaneFindingDescription) description;
};

#ifdef _WIN32
using ClassObjectGetter = MirvaneHRESULT(MIRVANE_STDAPICALLTYPE*)(MirvaneREFCLSID, MirvaneREFIID,
                                                                  void**);
using VersionGetter = int(MIRVANE_WINAPI*)();

// The folder that tovrel.exe lies in, with its final backslash; empty when
// its path cannot be had.
std::wstring ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
    if (length == 0) return std::wstring();
    if (length < path.size()) break;
    // Windows paths have at most 32,767 characters.
    if (path.size() > 32767) return std::wstring();
    path.resize(path.size() * 2);
  }
  return path.substr(0, path.find_last_of(L'\\') + 1);
}

// The ANSI code page's form of a text, which is UTF-8 where tovrel.exe's
// manifest has Windows make it so.
std::string AnsiText(const std::wstring& text) {
  const int length = static_cast<int>(text.size());
  const int size =
      WideCharToMultiByte(CP_ACP, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  std::string converted(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, text.data(), length, &converted[0], size, nullptr, nullptr);
  return converted;
}

// The system's text for an error code, on one line, and the code.
std::string SystemMessage(DWORD error) {
  char text[512];
  DWORD length = FormatMessageA(
      FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_MAX_WIDTH_MASK,
      nullptr, error, 0, text, sizeof text, nullptr);
  while (length > 0 && std::isspace(static_cast<unsigned char>(text[length - 1])) != 0) --length;
  std::string message(text, length);
  if (!message.empty()) message += ' ';
  return message + "(error " + std::to_string(error) + ")";
}

struct MirvaneLibrary {
  HMODULE module;
  std::wstring folder;
  DWORD error;  // why the module could not be loaded
};

// The Mirvane.dll in tovrel.exe's own folder, and no other: not one that the
// search path, the current folder among it, might offer first.
MirvaneLibrary LoadMirvane() {
  MirvaneLibrary library{nullptr, ProgramFolder(), ERROR_SUCCESS};
  // Without its own folder, a bare name would send Windows searching.
  if (!library.folder.empty()) {
    library.module = LoadLibraryW((library.folder + L"Mirvane.dll").c_str());
  }
  if (library.module == nullptr) library.error = GetLastError();
  return library;
}

// Loaded once, at the first call, for every export that tovrel takes from it.
const MirvaneLibrary& Mirvane() {
  static const MirvaneLibrary library = LoadMirvane();
  return library;
}

// A missing export, or a missing DLL, gives null.
template <typename Function>
Function MirvaneExport(const MirvaneLibrary& library, const char* name) {
  if (library.module == nullptr) return nullptr;
  return reinterpret_cast<Function>(
      reinterpret_cast<void (*)()>(GetProcAddress(library.module, name)));
}

// ole32 exports a DllGetClassObject of its own, and Mirvane.dll exports its
// one by name only: take it from Mirvane.dll. When the DLL cannot be loaded,
// says so, with the folder it was looked for in.
ClassObjectGetter MirvaneClassObjectGetter() {
  const MirvaneLibrary& library = Mirvane();
  if (library.module == nullptr) {
    std::fprintf(stderr, "tovrel: Mirvane.dll cannot be loaded from %s: %s\n",
                 AnsiText(library.folder).c_str(), SystemMessage(library.error).c_str());
  }
  return MirvaneExport<ClassObjectGetter>(library, "DllGetClassObject");
}

// A Mirvane.dll of 1.0 has no MirvaneVersion: 0 stands for it, and for no DLL.
int LibraryVersion() {
  const VersionGetter version = MirvaneExport<VersionGetter>(Mirvane(), "MirvaneVersion");
  return version != nullptr ? version() : 0;
}

Check LibraryCheck() {
  const MirvaneLibrary& library = Mirvane();
  return {MirvaneExport<decltype(Check::findings)>(library, "MirvaneCheckExpression"),
          MirvaneExport<decltype(Check::description)>(library, "MirvaneFindingDescription")};
}
#else
using ClassObjectGetter = decltype(&DllGetClassObject);

ClassObjectGetter MirvaneClassObjectGetter() { return &DllGetClassObject; }

int LibraryVersion() { return MirvaneVersion(); }

Check LibraryCheck() { return {&MirvaneCheckExpression, &MirvaneFindingDescription}; }
#endif

// The text of a version number of MIRVANE_VERSION's form, such as 1.1.0.
std::string VersionText(int version) {
  return std::to_string(version / 10000) + '.' + std::to_string(version / 100 % 100) + '.' +
         std::to_string(version % 100);
}

// The version of the library that runs, and the one of the header that tovrel
// was built with where they differ.
void PrintVersion() {
  const int library = LibraryVersion();
  if (library == MIRVANE_VERSION) {
    std::printf("tovrel (Mirvane) %s\n", MIRVANE_VERSION_STRING);
  } else if (library == 0) {
    std::printf("tovrel (Mirvane), built against %s; the library is missing or older than 1.1.0\n",
                MIRVANE_VERSION_STRING);
  } else {
    std::printf("tovrel (Mirvane) %s, built against %s\n", VersionText(library).c_str(),
                MIRVANE_VERSION_STRING);
  }
}

IExpressionEvaluator* CreateEvaluator() {
  const ClassObjectGetter getClassObject = MirvaneClassObjectGetter();
  MirvaneIClassFactory* factory = nullptr;
  if (getClassObject == nullptr ||
      MIRVANE_FAILED(getClassObject(CLSID_ExpressionTovrel, MIRVANE_IID_IClassFactory,
                                    reinterpret_cast<void**>(&factory)))) {
    return nullptr;
  }
  IExpressionEvaluator* evaluator = nullptr;
  const MirvaneHRESULT created = factory->CreateInstance(nullptr, IID_IExpressionEvaluator,
                                                         reinterpret_cast<void**>(&evaluator));
  factory->Release();
  return MIRVANE_SUCCEEDED(created) ? evaluator : nullptr;
}

struct Evaluation {
  const char* infix = "";
  const char* postfix = "";
  double value = 0.0;
};

// The library answers NaN, or an empty text, when memory ran out. An expression
// whose value is not zero, NaN included, has tokens, and so both texts: when one
// of them is empty, memory ran out.
bool TextLost(const char* text, double value) { return *text == '\0' && value != 0.0; }

// Returns false when memory ran out.
bool Evaluate(IExpressionEvaluator& evaluator, const Options& options, const char* text,
              Evaluation& evaluation) {
  evaluator.SetExpression(text);
  const double value = evaluator.Evaluate();
  evaluation.value = value;
  if (options.printInfix) {
    evaluation.infix = evaluator.GetInfixText();
    if (TextLost(evaluation.infix, value)) return false;
  }
  if (options.printPostfix || std::isnan(value)) {
    evaluation.postfix = evaluator.GetPostfixText();
    if (TextLost(evaluation.postfix, value)) return false;
  }
  return true;
}

// The shortest text that reads back to the same double; a NaN is «nan»
// whatever its sign bit, which the arithmetic does not settle.
void PrintValue(double value) {
  char text[32] = "nan";
  char* end = text + 3;
  if (!std::isnan(value)) end = std::to_chars(text, text + sizeof text - 1, value).ptr;
  *end++ = '\n';
  std::fwrite(text, 1, static_cast<std::size_t>(end - text), stdout);
}

void PrintEvaluation(const Options& options, const Evaluation& evaluation) {
  if (options.printInfix) std::printf("infix: %s\n", evaluation.infix);
  if (options.printPostfix) std::printf("postfix: %s\n", evaluation.postfix);
  PrintValue(evaluation.value);
}

// With --keep-lines, an empty line for each line that an evaluation prints:
// no line that an evaluation prints is empty.
void PrintLostEvaluation(const Options& options) {
  if (!options.keepLines) return;
  const int lines = 1 + options.printInfix + options.printPostfix;
  for (int i = 0; i < lines; ++i) std::putchar('\n');
}

enum class LineRead { kLine, kEnd, kReadError, kTooLong };

// Reads a line of any length without its line feed. A line that cannot be held
// in memory is read to its end and dropped; the last line needs no line feed.
LineRead ReadLine(std::FILE* file, std::string& line) {
  line.clear();
  int c = std::getc(file);
  if (c == EOF) return std::ferror(file) ? LineRead::kReadError : LineRead::kEnd;
  bool held = true;
  for (; c != EOF && c != '\n'; c = std::getc(file)) {
    if (!held) continue;
    try {
      line.push_back(static_cast<char>(c));
    } catch (const std::bad_alloc&) {
      held = false;
      std::string().swap(line);
    }
  }
  if (std::ferror(file)) return LineRead::kReadError;
  return held ? LineRead::kLine : LineRead::kTooLong;
}

// Where a text came from, as messages name it: «argument 2», «name:3» for the
// third line of a file, «-:3» for that of standard input.
struct Place {
  const char* source;
  char separator;
  unsigned long long number;
};

// A warning shows the whole of a short text, and of a longer one the bytes
// around the finding, as compilers clip long lines: what the warnings of a
// text print does not grow with its length.
constexpr std::size_t kContextBytes = 80;
constexpr std::size_t kContextBytesBefore = 40;
constexpr char kCut[] = "...";
constexpr std::size_t kCutBytes = sizeof kCut - 1;

// The warnings printed for one text; the rest are counted.
constexpr std::size_t kWarningsShown = 10;

struct Context {
  std::size_t begin;
  std::size_t end;
};

bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// At most kContextBytes of the text, the finding's first byte among them (or
// the end of the text, for a finding there), cut between UTF-8 characters.
Context ContextAround(const char* text, std::size_t length, std::size_t offset) {
  if (length <= kContextBytes) return {0, length};
  std::size_t begin = offset > kContextBytesBefore ? offset - kContextBytesBefore : 0;
  begin = std::min(begin, length - kContextBytes);
  std::size_t end = begin + kContextBytes;
  while (begin < offset && IsUtf8Continuation(text[begin])) ++begin;
  while (end > offset + 1 && end < length && IsUtf8Continuation(text[end])) --end;
  return {begin, end};
}

// The text as a terminal shows it on one line: each control character but the
// tab as a blank, so that the caret line below stays in its columns; a cut
// end of the text shows as "...".
void PrintContext(const char* text, std::size_t length, const Context& context) {
  char shown[kContextBytes];
  std::size_t count = 0;
  for (std::size_t i = context.begin; i < context.end; ++i) {
    const unsigned char byte = static_cast<unsigned char>(text[i]);
    shown[count++] = (byte < 0x20 && byte != '\t') || byte == 0x7f ? ' ' : text[i];
  }
  std::fprintf(stderr, "%s%.*s%s\n", context.begin > 0 ? kCut : "", static_cast<int>(count), shown,
               context.end < length ? kCut : "");
}

// Carets under the finding's bytes in the context, at least one; a tab before
// them stays a tab, so that they line up under the text.
void PrintCaretLine(const char* text, const Context& context, const MirvaneFinding& finding) {
  char line[kCutBytes + kContextBytes + 1];
  std::size_t count = 0;
  if (context.begin > 0) {
    std::memset(line, ' ', kCutBytes);
    count = kCutBytes;
  }
  for (std::size_t i = context.begin; i < finding.offset; ++i) {
    line[count++] = text[i] == '\t' ? '\t' : ' ';
  }
  const std::size_t marked = std::min(finding.length, context.end - finding.offset);
  for (std::size_t i = 0; i < std::max<std::size_t>(marked, 1); ++i) line[count++] = '^';
  std::fprintf(stderr, "%.*s\n", static_cast<int>(count), line);
}

// One pass over the inputs with one evaluator; keeps the exit status.
class Run {
 public:
  Run(IExpressionEvaluator& evaluator, const Options& options, const Check& check)
      : evaluator(evaluator), options(options), check(check) {}

  int Status() const { return exitStatus; }
  bool OutputFailed() const { return std::ferror(stdout) != 0; }

  void EvaluateArgument(const char* text, unsigned long long position) {
    EvaluateText(text, {"argument", ' ', position});
  }

  void EvaluateFile(const char* name) {
    const bool isStandardInput = std::strcmp(name, "-") == 0;
    std::FILE* file = isStandardInput ? stdin : std::fopen(name, "rb");
    if (file == nullptr) return ReportInputError(name);
    std::string line;
    unsigned long long lineNumber = 0;
    while (!OutputFailed()) {
      const LineRead read = ReadLine(file, line);
      if (read == LineRead::kEnd) break;
      if (read == LineRead::kReadError) {
        ReportInputError(name);
        break;
      }
      ++lineNumber;
      if (read == LineRead::kTooLong) {
        ReportLostText({name, ':', lineNumber}, "the line does not fit in memory",
                       kMemoryOrOutputError);
      } else if (line.find('\0') != std::string::npos) {
        // The library's texts end at their first NUL: the rest would be lost.
        ReportLostText({name, ':', lineNumber}, "the line holds a NUL byte",
                       kSomeValueNaNOrTextFlawed);
      } else {
        EvaluateText(line.c_str(), {name, ':', lineNumber});
      }
    }
    if (!isStandardInput) std::fclose(file);
  }

 private:
  void EvaluateText(const char* text, const Place& place) {
    Evaluation evaluation;
    if (!Evaluate(evaluator, options, text, evaluation)) {
      return ReportLostText(place, "out of memory while evaluating", kMemoryOrOutputError);
    }
    PrintEvaluation(options, evaluation);
    if (std::isnan(evaluation.value)) RaiseStatus(kSomeValueNaNOrTextFlawed);
    if (options.check) WarnOfFindings(text, place);
  }

  // The first findings of the text, each with its context; the number of
  // the others. The check needs no memory, whatever the text's length.
  void WarnOfFindings(const char* text, const Place& place) {
    MirvaneFinding findings[kWarningsShown];
    const std::size_t count = check.findings(text, findings, kWarningsShown);
    if (count == 0) return;
    const std::size_t length = std::strlen(text);
    for (std::size_t i = 0; i < std::min(count, kWarningsShown); ++i) {
      const MirvaneFinding& finding = findings[i];
      std::fprintf(stderr, "tovrel: %s%c%llu:%zu: warning: %s\n", place.source, place.separator,
                   place.number, finding.offset + 1, check.description(finding.kind));
      const Context context = ContextAround(text, length, finding.offset);
      PrintContext(text, length, context);
      PrintCaretLine(text, context, finding);
    }
    if (count > kWarningsShown) {
      const std::size_t rest = count - kWarningsShown;
      std::fprintf(stderr, "tovrel: %s%c%llu: note: %zu more %s not shown\n", place.source,
                   place.separator, place.number, rest, rest == 1 ? "warning" : "warnings");
    }
    RaiseStatus(kSomeValueNaNOrTextFlawed);
  }

  void ReportInputError(const char* name) {
    std::fprintf(stderr, "tovrel: %s: %s\n", name, std::strerror(errno));
    RaiseStatus(kUsageOrInputError);
  }

  void ReportLostText(const Place& place, const char* what, ExitStatus status) {
    PrintLostEvaluation(options);
    std::fprintf(stderr, "tovrel: %s%c%llu: %s\n", place.source, place.separator, place.number,
                 what);
    RaiseStatus(status);
  }

  void RaiseStatus(int status) { exitStatus = std::max(exitStatus, status); }

  IExpressionEvaluator& evaluator;
  const Options& options;
  const Check& check;
  int exitStatus = kEveryValueANumber;
};

int EvaluateInputs(const Options& options, IExpressionEvaluator& evaluator, const Check& check) {
  Run run(evaluator, options, check);
  unsigned long long position = 0;
  for (const Input& input : options.inputs) {
    if (run.OutputFailed()) break;
    if (input.isFile) {
      run.EvaluateFile(input.text);
    } else {
      run.EvaluateArgument(input.text, ++position);
    }
  }
  return run.Status();
}

int Main(int argc, char** argv) {
  Options options;
  switch (ParseArguments(argc, argv, options)) {
    case Request::kHelp:
      std::printf("%s\n%s", kUsage, kHelp);
      return kEveryValueANumber;
    case Request::kVersion:
      PrintVersion();
      return kEveryValueANumber;
    case Request::kUsageError:
      return kUsageOrInputError;
    case Request::kEvaluate:
      break;
  }
  const Check check = LibraryCheck();
  if (options.check && (check.findings == nullptr || check.description == nullptr)) {
    std::fputs("tovrel: the library is older than 1.1.0 and has no check of expressions\n", stderr);
    return kMemoryOrOutputError;
  }
  IExpressionEvaluator* evaluator = CreateEvaluator();
  if (evaluator == nullptr) {
    std::fputs("tovrel: the evaluator could not be created\n", stderr);
    return kMemoryOrOutputError;
  }
  const int status = EvaluateInputs(options, *evaluator, check);
  evaluator->Release();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  // The same bytes in and out as on other systems: no line ends rewritten, and
  // no end of input at a Ctrl-Z.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
  int status;
  try {
    status = Main(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fputs("tovrel: out of memory\n", stderr);
    status = kMemoryOrOutputError;
  }
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "tovrel: standard output: %s\n", std::strerror(errno));
    status = kMemoryOrOutputError;
  }
  return status;
}
