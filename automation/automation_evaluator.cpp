// SPDX-License-Identifier: MIT
// IMirvaneEvaluator: Evaluate and Check of a text given, and the staged
// members of one expression held, Expression, Value, InfixText and
// PostfixText, which an ExpressionEvaluator serves as it serves C clients.
#include "automation_evaluator.h"

#include <new>

#include "dispatch_object.h"
#include "error_info.h"
#include "expression_evaluator.h"
#include "findings.h"
#include "mirvane.h"
#include "mirvane_automation.h"
#include "text_conversion.h"
#include "text_value.h"
#include "type_library.h"

namespace mirvane {
namespace {

const IID& Iid() noexcept { return __uuidof(IMirvaneEvaluator); }

class AutomationEvaluator final : public DispatchObject<AutomationEvaluator, IMirvaneEvaluator> {
 public:
  explicit AutomationEvaluator(const TypeInfos& infos) noexcept
      : DispatchObject(infos.evaluator.Get()), infos(infos) {}

  HRESULT STDMETHODCALLTYPE Evaluate(BSTR text, double* value) noexcept override {
    if (value == nullptr) return NullPointer(Iid());
    Utf8Text utf8;
    if (!utf8.Assign(text) || !ValueOfText(utf8.Text(), *value)) return OutOfMemory(Iid());
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE get_Expression(BSTR* text) noexcept override {
    if (text == nullptr) return NullPointer(Iid());
    *text = nullptr;
    if (expression == nullptr) return S_OK;
    *text = SysAllocStringLen(expression, SysStringLen(expression));
    return *text != nullptr ? S_OK : OutOfMemory(Iid());
  }

  // A text that cannot be taken leaves the object without one, as a new
  // object is.
  HRESULT STDMETHODCALLTYPE put_Expression(BSTR text) noexcept override {
    SysFreeString(expression);
    expression = nullptr;
    Utf8Text utf8;
    const bool copied =
        text == nullptr || (expression = SysAllocStringLen(text, SysStringLen(text))) != nullptr;
    if (copied && utf8.Assign(text)) {
      evaluator.SetExpression(utf8.Text());
      if (!evaluator.TakeMemoryRanOut()) return S_OK;
    }
    SysFreeString(expression);
    expression = nullptr;
    evaluator.SetExpression(nullptr);
    return OutOfMemory(Iid());
  }

  HRESULT STDMETHODCALLTYPE get_Value(double* value) noexcept override {
    if (value == nullptr) return NullPointer(Iid());
    const double evaluated = evaluator.Evaluate();
    if (evaluator.TakeMemoryRanOut()) return OutOfMemory(Iid());
    *value = evaluated;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE get_InfixText(BSTR* text) noexcept override {
    return GiveText(evaluator.GetInfixText(), text);
  }

  HRESULT STDMETHODCALLTYPE get_PostfixText(BSTR* text) noexcept override {
    return GiveText(evaluator.GetPostfixText(), text);
  }

  HRESULT STDMETHODCALLTYPE Check(BSTR text, IMirvaneFindings** findings) noexcept override {
    return CheckText(infos, text, findings);
  }

  HRESULT STDMETHODCALLTYPE get_Version(BSTR* version) noexcept override {
    if (version == nullptr) return NullPointer(Iid());
    *version = AsciiBstr(MIRVANE_VERSION_STRING);
    return *version != nullptr ? S_OK : OutOfMemory(Iid());
  }

 private:
  friend class DispatchObject<AutomationEvaluator, IMirvaneEvaluator>;
  ~AutomationEvaluator() { SysFreeString(expression); }

  // A text of the evaluator's, which stays the evaluator's: the caller gets a
  // copy.
  HRESULT GiveText(const char* given, BSTR* text) noexcept {
    const bool ranOut = evaluator.TakeMemoryRanOut();
    if (text == nullptr) return NullPointer(Iid());
    *text = nullptr;
    if (ranOut) return OutOfMemory(Iid());
    *text = AsciiBstr(given);
    return *text != nullptr ? S_OK : OutOfMemory(Iid());
  }

  const TypeInfos infos;
  BSTR expression = nullptr;  // as it was put, NUL characters and all
  ExpressionEvaluator evaluator;
};

}  // namespace

HRESULT CreateAutomationEvaluator(REFIID riid, void** ppv) noexcept {
  TypeInfos infos;
  const HRESULT loaded = LoadTypeInfos(infos);
  if (FAILED(loaded)) return loaded;
  auto* object = new (std::nothrow) AutomationEvaluator(infos);
  if (object == nullptr) return E_OUTOFMEMORY;
  const HRESULT result = object->QueryInterface(riid, ppv);
  object->Release();
  return result;
}

}  // namespace mirvane
