// SPDX-License-Identifier: MIT
// Drives a COM-created evaluator through the calls that the input names, in
// any order, and after every call holds its answers to the model and to the
// invariants: texts of the right form that stay valid and unchanged until the
// next Reset, a value that a second Evaluate repeats bit for bit, reference
// counts that add up, and an object count back at its start once the object is
// gone.
#include <clocale>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "call_script.h"
#include "evaluator_model.h"
#include "fuzz_check.h"
#include "mirvane.h"
#include "module_counts.h"
#include "one_shot.h"
#include "same_double.h"
#include "token_text_form.h"

namespace {

IExpressionEvaluator* CreateEvaluator() {
  void* factory = nullptr;
  FUZZ_CHECK(DllGetClassObject(CLSID_ExpressionTovrel, IID_IClassFactory, &factory) == S_OK,
             "no class factory");
  void* object = nullptr;
  const HRESULT created = static_cast<IClassFactory*>(factory)->CreateInstance(
      nullptr, IID_IExpressionEvaluator, &object);
  static_cast<IClassFactory*>(factory)->Release();
  FUZZ_CHECK(created == S_OK && object != nullptr, "no evaluator");
  return static_cast<IExpressionEvaluator*>(object);
}

// A text that the object handed out, and what it said then.
struct HandedOutText {
  const char* pointer;
  std::string text;
};

// Makes each call on the object and, where it bears on texts or values, on the model too, then
// compares the answers. The two must stay in step: a call made on one alone would show up later as
// a false difference.
class Session {
 public:
  // The count is read before StartObject creates the first evaluator, so it is the level to which
  // the count must return. The second half starts at size / 2: for "2*(3+4)", 7 / 2 = 3 gives
  // "3+4)".
  Session(const CallScript& script, OneShots& oneShots)
      : script(script),
        secondHalf(script.text.substr(script.text.size() / 2)),
        oneShots(oneShots),
        objectsAtStart(mirvane::ObjectCount()) {
    StartObject();
  }

  void Run() {
    for (Call call : script.calls) {
      Make(call);
      CheckBetweenCalls();
    }
    // Set before the last references go, or Release would start a new object with one reference
    // and this loop would never end.
    finishing = true;
    while (references > 0) Make(Call::kRelease);
  }

 private:
  void StartObject() {
    object = CreateEvaluator();
    references = 1;
    // A new object has empty lists and no flags set, so it needs a new model; Reset would keep the
    // old model's lists.
    model.emplace(oneShots);
    ForgetWhatWasHandedOut();
  }

  // Needed after each Reset, SetExpression or change of object: the old pointers may no longer be
  // read, and the next value may rightly differ.
  void ForgetWhatWasHandedOut() {
    handedOut.clear();
    lastValue.reset();
  }

  // The model copies first: text may be the object's own, which its reset frees.
  void Set(const char* text) {
    model->SetExpression(text);
    object->SetExpression(text);
    ForgetWhatWasHandedOut();
  }

  // Keeps the object's pointer beside the model's text, so that CheckBetweenCalls can later read
  // through the pointer and see whether the characters are still the same.
  const char* TakeText(const char* actual, const std::string& expected,
                       const char* allowedOperators) {
    FUZZ_CHECK(actual != nullptr, "a getter gave a null pointer");
    FUZZ_CHECK(expected == actual,
               "got «" + std::string(actual) + "», expected «" + expected + "»");
    NumberTextsOf(actual, allowedOperators);
    handedOut.push_back({actual, expected});
    return actual;
  }

  const char* TakeInfixText() {
    return TakeText(object->GetInfixText(), model->GetInfixText(), kInfixOperators);
  }

  const char* TakePostfixText() {
    return TakeText(object->GetPostfixText(), model->GetPostfixText(), kPostfixOperators);
  }

  void Query(const IID& iid, bool supported) {
    // The pointer starts out non-null, so a null after a refusal proves that QueryInterface wrote
    // it.
    int sentinel = 0;
    void* pointer = &sentinel;
    const HRESULT result = object->QueryInterface(iid, &pointer);
    if (supported) {
      // Both supported interfaces must give the very address of the object. Success brings a
      // reference of its own, which Run or a later kRelease gives back.
      FUZZ_CHECK(result == S_OK && pointer == object, "QueryInterface refused or gave another");
      ++references;
    } else {
      FUZZ_CHECK(result == E_NOINTERFACE && pointer == nullptr,
                 "QueryInterface for IID_IClassFactory did not refuse with a null pointer");
    }
  }

  void Make(Call call) {
    switch (call) {
      case Call::kSetExpression:
        Set(script.text.c_str());
        break;
      case Call::kSetSecondHalf:
        Set(secondHalf.c_str());
        break;
      case Call::kSetNull:
        Set(nullptr);
        break;
      // The getter may tokenize first, on the object and the model alike. Its text is then set as
      // the new expression, and Set forgets the pointer, whose life ends there.
      case Call::kSetOwnInfixText:
        Set(TakeInfixText());
        break;
      case Call::kSetOwnPostfixText:
        Set(TakePostfixText());
        break;
      case Call::kReset:
        object->Reset();
        model->Reset();
        ForgetWhatWasHandedOut();
        break;
      case Call::kRemoveWhitespace:
        object->RemoveWhitespace();
        model->RemoveWhitespace();
        break;
      case Call::kTokenize:
        object->Tokenize();
        model->Tokenize();
        break;
      case Call::kConvertToPostfix:
        object->ConvertToPostfix();
        model->ConvertToPostfix();
        break;
      case Call::kGetInfixText:
        TakeInfixText();
        break;
      case Call::kGetPostfixText:
        TakePostfixText();
        break;
      case Call::kEvaluate:
        Evaluate();
        break;
      case Call::kAddRef:
        // The count changes inside the condition, which FUZZ_CHECK evaluates exactly once; the
        // same holds for the decrement in Release.
        FUZZ_CHECK(object->AddRef() == ++references, "AddRef gave a wrong count");
        break;
      case Call::kRelease:
        Release();
        break;
      case Call::kQueryUnknown:
        Query(IID_IUnknown, true);
        break;
      case Call::kQueryEvaluator:
        Query(IID_IExpressionEvaluator, true);
        break;
      case Call::kQueryOther:
        Query(IID_IClassFactory, false);
        break;
    }
  }

  void Evaluate() {
    const double value = object->Evaluate();
    FUZZ_CHECK(mirvane::SameDouble(value, model->Evaluate()), "Evaluate gave a wrong value");
    // Holds across the calls in between, such as Tokenize or AddRef, since only a reset or a new
    // object clears lastValue.
    if (lastValue)
      FUZZ_CHECK(mirvane::SameDouble(value, *lastValue), "a second Evaluate gave other bits");
    lastValue = value;
  }

  // The last reference gone, the object is too, and a new one carries on.
  void Release() {
    FUZZ_CHECK(object->Release() == --references, "Release gave a wrong count");
    if (references > 0) return;
    FUZZ_CHECK(mirvane::ObjectCount() == objectsAtStart,
               "the object count is not back at its start");
    if (!finishing) StartObject();
  }

  void CheckBetweenCalls() {
    // Exactly one evaluator lives here, even after a release that dropped the last reference,
    // because Release has started another by then. The evaluators that OneShots makes are locals,
    // gone before their result is returned.
    FUZZ_CHECK(mirvane::ObjectCount() == objectsAtStart + 1, "the object count is not one up");
    for (const HandedOutText& text : handedOut) {
      FUZZ_CHECK(std::strcmp(text.pointer, text.text.c_str()) == 0,
                 "a text handed out changed before the next Reset: «" + text.text + "»");
    }
  }

  const CallScript& script;
  const std::string secondHalf;
  OneShots& oneShots;
  // A const member set in the constructor's initializer list; members are initialized in the order
  // declared here, not in the order of that list.
  const LONG objectsAtStart;
  IExpressionEvaluator* object = nullptr;
  // The references this session holds, which must equal the object's own count. At 0 the object
  // pointer is dangling until StartObject replaces it.
  ULONG references = 0;
  std::optional<EvaluatorModel> model;
  std::vector<HandedOutText> handedOut;
  std::optional<double> lastValue;
  bool finishing = false;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::setlocale(LC_ALL, "C");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const CallScript script = ReadCallScript(data, size);
  // Declared before the Session, which keeps references to both the script and this. A new one for
  // each input means that no remembered answer carries over to the next.
  OneShots oneShots;
  Session(script, oneShots).Run();
  return 0;
}
