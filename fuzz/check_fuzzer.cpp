// SPDX-License-Identifier: MIT
// Holds the check to the grammar of plain arithmetic written in the tests: the
// same verdict, and the first finding where the text's longest beginning that
// a plain text also has ends. On a plain text, the value is what the
// arithmetic gives, bit for bit. Every finding lies within the text, in the
// order of the text, and has a description; a smaller capacity writes the
// first findings alone.
#include <clocale>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "mirvane.h"
#include "plain_arithmetic.h"

namespace {

const char kUnknownKind[] = "unknown kind of finding";

bool SameFinding(const MirvaneFinding& a, const MirvaneFinding& b) {
  return a.kind == b.kind && a.offset == b.offset && a.length == b.length;
}

std::string Describe(const std::vector<MirvaneFinding>& findings) {
  std::string text;
  for (const MirvaneFinding& f : findings) {
    text += " {" + std::to_string(f.kind) + ", " + std::to_string(f.offset) + ", " +
            std::to_string(f.length) + "}";
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::setlocale(LC_ALL, "C");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const char* text = input.c_str();
  const std::size_t length = std::strlen(text);
  const std::string shown = "«" + std::string(text, length) + "»";

  const std::size_t count = MirvaneCheckExpression(text, nullptr, 0);
  std::vector<MirvaneFinding> findings(count + 1, MirvaneFinding{-1, 0, 0});
  FUZZ_CHECK(MirvaneCheckExpression(text, findings.data(), count) == count, shown);
  FUZZ_CHECK(findings[count].kind == -1, shown + ": a finding beyond the capacity was written");
  findings.pop_back();

  const PlainVerdict verdict = RecognizePlain(std::string_view(text, length));
  FUZZ_CHECK((count == 0) == verdict.plain, shown + " plain: " + std::to_string(verdict.plain) +
                                                ", findings:" + Describe(findings));
  if (verdict.plain) {
    const double expected = PlainValue(std::string_view(text, length));
    const double value = TovrelExpr(text);
    FUZZ_CHECK(std::memcmp(&value, &expected, sizeof value) == 0, shown);
    return 0;
  }
  FUZZ_CHECK(findings[0].offset == verdict.departure, shown + " departs at " +
                                                          std::to_string(verdict.departure) +
                                                          ", findings:" + Describe(findings));
  for (std::size_t i = 0; i < count; ++i) {
    const MirvaneFinding& f = findings[i];
    FUZZ_CHECK(f.offset + f.length <= length, shown + Describe(findings));
    FUZZ_CHECK(i == 0 || findings[i - 1].offset <= f.offset, shown + Describe(findings));
    FUZZ_CHECK(std::strcmp(MirvaneFindingDescription(f.kind), kUnknownKind) != 0,
               shown + Describe(findings));
  }
  if (count > 1) {
    MirvaneFinding first[2] = {{-1, 0, 0}, {-1, 0, 0}};
    FUZZ_CHECK(MirvaneCheckExpression(text, first, 1) == count, shown);
    FUZZ_CHECK(SameFinding(first[0], findings[0]) && first[1].kind == -1, shown);
  }
  return 0;
}
