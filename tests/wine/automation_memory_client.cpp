// SPDX-License-Identifier: MIT
// Mirvane.Evaluator when memory runs out inside its members: each member
// called through IDispatch::Invoke, as a script calls it, with each
// allocation of the object's code failing in turn, then with every one from
// it on. Each call gives what it gives with memory to spare, or fails with
// E_OUTOFMEMORY and the error object's description in EXCEPINFO; nothing else.
// With memory back the object gives every answer again, and once it is
// released nothing that it allocated is left.
//
//   automation_memory_client
//
// The program is linked with the DLL's code rather than loading the DLL, so
// that its replaced allocation functions (tests/support/allocation_control.cpp)
// serve the object too; the type library is its own resource, which the
// object loads from the program's file as it does from the DLL's. Nothing is
// registered: the class object comes from DllGetClassObject.
#include <windows.h>
#include <oleauto.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "allocation_control.h"
#include "allocation_failure.h"
#include "check.h"
#include "mirvane_automation.h"

namespace {

std::string Utf8(const WCHAR* text, UINT units) {
  std::string utf8;
  if (units == 0) return utf8;
  const int bytes =
      WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(units), nullptr, 0, nullptr, nullptr);
  utf8.resize(static_cast<std::size_t>(bytes));
  WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(units), &utf8[0], bytes, nullptr, nullptr);
  return utf8;
}

std::string Hex(unsigned long long value) {
  char text[24];
  std::snprintf(text, sizeof text, "%llX", value);
  return text;
}

// What the calls of one run gave, one entry a call, in words that compare.
using Outcome = std::vector<std::string>;

const std::string kOutOfMemory =
    "exception 8007000E from Mirvane.Evaluator: Mirvane ran out of memory";

// The gate of a run with memory to spare.
class NoFailure final : public allocation_control::Gate {
 public:
  bool Admits() noexcept override { return true; }
};

// The plan is in force around the calls of the object alone: what the test
// itself allocates never fails. A run stops at its first failure: what the
// object gives after it may differ from the run with memory to spare, where
// the failed call set what it gives.
class Run {
 public:
  explicit Run(allocation_control::Gate& plan) noexcept : plan(plan) {}

  const Outcome& Given() const noexcept { return given; }

  // Invoke of the member named name on object with the arguments given, in
  // the order written; the result stays in result when the call succeeded.
  void Invoke(IDispatch* object, const WCHAR* name, WORD flags, std::vector<VARIANT> arguments,
              VARIANT& result) {
    VariantInit(&result);
    if (stopped) return;
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    if (!CHECK(SUCCEEDED(object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id)))) {
      stopped = true;
      return;
    }
    std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
    DISPPARAMS parameters{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    DISPID named = DISPID_PROPERTYPUT;
    if (flags == DISPATCH_PROPERTYPUT) {
      parameters.rgdispidNamedArgs = &named;
      parameters.cNamedArgs = 1;
    }
    EXCEPINFO exception{};
    UINT argumentError = 0;
    VARIANT* given = flags == DISPATCH_PROPERTYPUT ? nullptr : &result;
    HRESULT called;
    {
      const allocation_control::ScopedGate armed(plan);
      called = object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &parameters, given,
                              &exception, &argumentError);
    }
    Record(Utf8(name, static_cast<UINT>(std::wcslen(name))) + ": " +
               Described(called, result, exception),
           FAILED(called));
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    if (FAILED(called)) VariantInit(&result);
  }

  // The object of the class, from the class object as COM gets it.
  IDispatch* Create() {
    IClassFactory* factory = nullptr;
    IDispatch* object = nullptr;
    HRESULT created;
    {
      const allocation_control::ScopedGate armed(plan);
      created = DllGetClassObject(CLSID_MirvaneEvaluator, IID_IClassFactory,
                                  reinterpret_cast<void**>(&factory));
      if (SUCCEEDED(created)) {
        created =
            factory->CreateInstance(nullptr, IID_IDispatch, reinterpret_cast<void**>(&object));
        factory->Release();
      }
    }
    Record("created: " + Hex(static_cast<unsigned long>(created)), FAILED(created));
    return object;
  }

  // The next of an enumerator, one item.
  void Next(IEnumVARIANT* enumerator, VARIANT& item) {
    VariantInit(&item);
    if (stopped) return;
    ULONG fetched = 0;
    HRESULT next;
    {
      const allocation_control::ScopedGate armed(plan);
      next = enumerator->Next(1, &item, &fetched);
    }
    Record("Next: " + Hex(static_cast<unsigned long>(next)) + " " + std::to_string(fetched) + " " +
               std::to_string(V_VT(&item)),
           FAILED(next));
  }

 private:
  static std::string Described(HRESULT called, const VARIANT& result, const EXCEPINFO& exception) {
    if (called == DISP_E_EXCEPTION) {
      return "exception " + Hex(static_cast<unsigned long>(exception.scode)) + " from " +
             Utf8(exception.bstrSource, SysStringLen(exception.bstrSource)) + ": " +
             Utf8(exception.bstrDescription, SysStringLen(exception.bstrDescription));
    }
    if (FAILED(called)) return "error " + Hex(static_cast<unsigned long>(called));
    switch (V_VT(&result)) {
      case VT_R8: {
        std::uint64_t bits;
        std::memcpy(&bits, &V_R8(&result), sizeof bits);
        return "double " + Hex(bits);
      }
      case VT_BSTR:
        return "text \"" + Utf8(V_BSTR(&result), SysStringLen(V_BSTR(&result))) + "\"";
      case VT_I4:
        return "long " + std::to_string(V_I4(&result));
      case VT_EMPTY:
        return "nothing";
      default:
        return "variant of type " + std::to_string(V_VT(&result));
    }
  }

  void Record(const std::string& entry, bool failed) {
    given.push_back(entry);
    stopped = failed;
  }

  allocation_control::Gate& plan;
  Outcome given;
  bool stopped = false;
};

VARIANT Text(const std::wstring& text) {
  VARIANT argument;
  VariantInit(&argument);
  V_VT(&argument) = VT_BSTR;
  V_BSTR(&argument) = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return argument;
}

VARIANT Number(LONG number) {
  VARIANT argument;
  VariantInit(&argument);
  V_VT(&argument) = VT_I4;
  V_I4(&argument) = number;
  return argument;
}

std::wstring Repeated(const std::wstring& part, int times) {
  std::wstring text;
  for (int i = 0; i < times; ++i) text += part;
  return text;
}

// Texts that make each kind of storage grow past what it holds without the
// heap: a text beyond the UTF-8 that a member holds inline, deep
// parentheses for the stacks of the value, findings with non-ASCII and a
// NUL character.
const std::vector<std::wstring>& Texts() {
  static const std::vector<std::wstring> texts = {
      L"2*(3+4)",
      Repeated(L"12+", 100) + L"1",
      Repeated(L"(", 300) + L"1" + Repeated(L")", 300),
      L"2^3 + x \u00e9 [1]",
      std::wstring(L"1+2\0x", 5),
  };
  return texts;
}

// A scenario drives one object through run; an argument it makes is freed
// once the call that took it has returned.
void EvaluateEach(Run& run, IDispatch* evaluator) {
  for (const std::wstring& text : Texts()) {
    VARIANT argument = Text(text), result;
    run.Invoke(evaluator, L"Evaluate", DISPATCH_METHOD, {argument}, result);
    VariantClear(&argument);
    VariantClear(&result);
  }
}

void StagedMembers(Run& run, IDispatch* evaluator) {
  for (const std::wstring& text : Texts()) {
    VARIANT argument = Text(text), result;
    run.Invoke(evaluator, L"Expression", DISPATCH_PROPERTYPUT, {argument}, result);
    VariantClear(&argument);
    for (const WCHAR* member : {L"Value", L"InfixText", L"PostfixText", L"Value", L"Expression"}) {
      run.Invoke(evaluator, member, DISPATCH_PROPERTYGET, {}, result);
      VariantClear(&result);
    }
  }
  VARIANT result;
  run.Invoke(evaluator, L"Version", DISPATCH_PROPERTYGET, {}, result);
  VariantClear(&result);
}

// Each finding's members, by Item and by the enumerator.
void FindingMembers(Run& run, IDispatch* finding) {
  for (const WCHAR* member : {L"Kind", L"Offset", L"Length", L"Description"}) {
    VARIANT result;
    run.Invoke(finding, member, DISPATCH_PROPERTYGET, {}, result);
    VariantClear(&result);
  }
}

void Findings(Run& run, IDispatch* evaluator) {
  for (const std::wstring& text : Texts()) {
    VARIANT argument = Text(text), findings, count;
    run.Invoke(evaluator, L"Check", DISPATCH_METHOD, {argument}, findings);
    VariantClear(&argument);
    if (V_VT(&findings) != VT_DISPATCH) continue;
    IDispatch* collection = V_DISPATCH(&findings);
    run.Invoke(collection, L"Count", DISPATCH_PROPERTYGET, {}, count);
    const LONG found = V_VT(&count) == VT_I4 ? V_I4(&count) : 0;
    for (LONG i = 0; i < found; ++i) {
      VARIANT item;
      run.Invoke(collection, L"Item", DISPATCH_PROPERTYGET, {Number(i)}, item);
      if (V_VT(&item) == VT_DISPATCH) FindingMembers(run, V_DISPATCH(&item));
      VariantClear(&item);
    }
    VARIANT enumeration;
    run.Invoke(collection, L"_NewEnum", DISPATCH_PROPERTYGET, {}, enumeration);
    IEnumVARIANT* enumerator = nullptr;
    if (V_VT(&enumeration) == VT_UNKNOWN &&
        SUCCEEDED(V_UNKNOWN(&enumeration)
                      ->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(&enumerator)))) {
      for (LONG i = 0; i <= found; ++i) {
        VARIANT item;
        run.Next(enumerator, item);
        if (V_VT(&item) == VT_DISPATCH) FindingMembers(run, V_DISPATCH(&item));
        VariantClear(&item);
      }
      enumerator->Release();
    }
    VariantClear(&enumeration);
    VariantClear(&findings);
  }
}

struct Scenario {
  const char* name;
  std::function<void(Run&, IDispatch*)> drive;
};

// The run with the plan in force: the object made, driven and released; when
// recovered is given, driven once more with memory back in between, unless
// the plan cost the object itself.
Outcome RunOf(const Scenario& scenario, allocation_control::Gate& plan, Outcome* recovered) {
  Run run(plan);
  IDispatch* evaluator = run.Create();
  if (evaluator != nullptr) {
    scenario.drive(run, evaluator);
    if (recovered != nullptr) {
      NoFailure memoryBack;
      Run again(memoryBack);
      scenario.drive(again, evaluator);
      *recovered = again.Given();
    }
    CHECK(evaluator->Release() == 0);
  }
  return run.Given();
}

std::string Shown(const Outcome& outcome) {
  std::string shown;
  for (const std::string& entry : outcome) shown += "      " + entry + "\n";
  return shown;
}

// Every call gives what the run with memory to spare gave, up to the one
// where a failing allocation cost the answer, which fails with E_OUTOFMEMORY
// and its description; a run in which the object coped gives all of it.
bool SameOrOutOfMemoryAtTheEnd(const Outcome& given, const Outcome& reference) {
  if (given.empty() || given.size() > reference.size()) return false;
  for (std::size_t i = 0; i + 1 < given.size(); ++i) {
    if (given[i] != reference[i]) return false;
  }
  const std::string& last = given.back();
  const std::string& expected = reference[given.size() - 1];
  if (last == expected) return given.size() == reference.size();
  const std::string call = expected.substr(0, expected.find(':') + 2);
  return last == call + kOutOfMemory || last == "created: 8007000E" ||
         last == call + "8007000E 0 0";
}

// Runs with the n-th allocation failing, for n = 1, 2, ... until a run needs
// no failure; the number of runs in which one failed.
std::size_t RunsWithFailures(const Scenario& scenario, FailurePlan::Kind kind,
                             const Outcome& reference) {
  for (std::size_t failing = 1;; ++failing) {
    FailurePlan plan(kind, failing);
    const std::string at = std::string(scenario.name) + ", allocation " + std::to_string(failing) +
                           (kind == FailurePlan::Kind::kOnlyTheNth ? " failing" : " on failing");
    const std::string leftOver = at + ": something was left allocated";
    const std::size_t liveBefore = allocation_control::LiveBytes();
    {
      Outcome recovered;
      const Outcome given = RunOf(scenario, plan, &recovered);
      if (!CheckThat(SameOrOutOfMemoryAtTheEnd(given, reference), at.c_str(), __FILE__, __LINE__)) {
        std::printf("    gave\n%s    where memory to spare gave\n%s", Shown(given).c_str(),
                    Shown(reference).c_str());
      }
      if (!recovered.empty()) {
        CheckThat(recovered == Outcome(reference.begin() + 1, reference.end()),
                  (at + ": the same object with memory back").c_str(), __FILE__, __LINE__);
      }
    }
    const bool nothingLeft = allocation_control::LiveBytes() == liveBefore;
    CheckThat(nothingLeft, leftOver.c_str(), __FILE__, __LINE__);
    if (!plan.RefusedAny()) return failing - 1;
  }
}

}  // namespace

int main() {
  CHECK(SUCCEEDED(CoInitialize(nullptr)));
  const Scenario scenarios[] = {
      {"Evaluate", EvaluateEach},
      {"Expression, Value, InfixText, PostfixText, Version", StagedMembers},
      {"Check, its findings and their enumerator", Findings},
  };
  for (const Scenario& scenario : scenarios) {
    NoFailure spare;
    const Outcome reference = RunOf(scenario, spare, nullptr);
    CHECK(!reference.empty() && reference[0] == "created: 0");
    for (const std::string& entry : reference) {
      CheckThat(entry.find(": exception") == std::string::npos &&
                    entry.find(": error") == std::string::npos,
                (std::string(scenario.name) + " with memory to spare: " + entry).c_str(), __FILE__,
                __LINE__);
    }
    for (FailurePlan::Kind kind :
         {FailurePlan::Kind::kOnlyTheNth, FailurePlan::Kind::kFromTheNthOn}) {
      const std::size_t runs = RunsWithFailures(scenario, kind, reference);
      std::printf("%s: %zu runs with a failing allocation\n", scenario.name, runs);
      CHECK(runs > 0);
    }
  }
  CoUninitialize();
  return CheckSummary("automation_memory_client");
}
